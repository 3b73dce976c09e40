/*
 * Runs the calls bound in scene data and then the listeners added in code, and loads and copies
 * those bound calls. InvokePersistentCalls picks the argument of each call and dispatches on the
 * dynamic type of its target; a call without a usable target is logged and the loop goes on.
 * Loading hands references to the LoadContext with a callback that fills them in later or at once,
 * while copying sends them through the remap function.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
std::string OwnerName(const Object* owner) {
    return owner ? owner->GetName() : std::string("?");
}
}  // namespace

void RunListener(const Object* owner, const char* eventName, const std::function<void()>& fn) {
    World::SafeCall(owner, eventName, fn);
}

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const MethodArg& value,
                           const Object* owner, const char* eventName) {
    // Copied: a call may change the event it belongs to.
    const std::vector<PersistentCall> copy = calls;
    for (size_t i = 0; i < copy.size(); ++i) {
        const PersistentCall& call = copy[i];
        // A call without an argument holds monostate and takes the event's value: a slider at 0.5
        // passes 0.5, unless the call states a 2 of its own.
        const MethodArg& arg = std::holds_alternative<std::monostate>(call.argument) ? value : call.argument;
        Object* target = call.target.get();
        if (!target) {
            Log::Error(Str(eventName, " of '", OwnerName(owner), "': call ", i, " (", call.method,
                           ") has no target (missing or destroyed)"));
            continue;
        }
        if (auto* c = dynamic_cast<Component*>(target)) {
            c->CallMethod(call.method, arg);
        } else if (auto* go = dynamic_cast<GameObject*>(target)) {
            // on starts as true, so SetActive without an argument, or with a float or text,
            // activates the object; false or the int 0 deactivates it.
            if (call.method == "SetActive") {
                bool on = true;
                if (auto* b = std::get_if<bool>(&arg))
                    on = *b;
                else if (auto* n = std::get_if<int>(&arg))
                    on = *n != 0;
                World::SafeCall(go, "SetActive", [&] { go->SetActive(on); });
            } else {
                go->SendMessage(call.method, arg, SendMessageOptions::RequireReceiver);
            }
        } else {
            Log::Error(Str(eventName, " of '", OwnerName(owner), "': the target of ", call.method,
                           " is neither an object nor a component"));
        }
    }
}

void UIEvent::Invoke(const Object* owner, const char* eventName) const {
    InvokePersistentCalls(persistentCalls, MethodArg{}, owner, eventName);
    // Copied because a listener may add or remove listeners while it runs; such changes count from
    // the next Invoke.
    auto copy = listeners_;
    for (auto& l : copy) RunListener(owner, eventName, l);
}

bool FieldTraits<MethodArg>::Load(MethodArg& out, const Json& v, LoadContext& ctx, const std::string& path) {
    if (v.is_null())
        out = std::monostate{};
    else if (v.is_boolean())
        out = v.get<bool>();
    else if (v.is_number()) {
        // Whole numbers are int arguments, others float; either must fit.
        std::string problem;
        // The test is on the JSON number's type, not on its value: 2 becomes an int and 2.0 a
        // float.
        int i = 0;
        float f = 0;
        if (v.is_number_integer() ? JsonToNumber(v, i, problem) : JsonToNumber(v, f, problem)) {
            if (v.is_number_integer())
                out = i;
            else
                out = f;
        } else {
            ctx.Error(path, problem);
            return false;
        }
    } else if (v.is_string())
        out = v.get<std::string>();
    else if (v.is_object()) {
        // The callback writes through this pointer, so out must stay at its address until the
        // reference has been resolved.
        MethodArg* target = &out;
        ctx.ResolveObject(v, path, typeid(Object).name(), [target](Object* o) {
            *target = Ref<Object>(o);
            return true;
        });
    } else {
        ctx.Error(path, "expected an argument: a bool, number, text or reference");
        return false;
    }
    return true;
}

// Only a reference needs remapping, the other kinds are copied as they are. An empty or destroyed
// reference becomes null without a call to remap.
void FieldTraits<MethodArg>::Copy(MethodArg& dst, const MethodArg& src, const Remap& remap) {
    if (auto* r = std::get_if<Ref<Object>>(&src)) {
        Object* o = r->get();
        dst = Ref<Object>(o ? remap(o) : nullptr);
        return;
    }
    dst = src;
}

bool FieldTraits<PersistentCall>::Load(PersistentCall& out, const Json& v, LoadContext& ctx,
                                       const std::string& path) {
    if (!v.is_object()) {
        ctx.Error(path,
                  "expected a call {\"target\": {\"ref\": ...}, \"method\": \"Name\", \"argument\": ...}");
        return false;
    }
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string p = path + "." + it.key();
        if (it.key() == "target") {
            PersistentCall* call = &out;
            ctx.ResolveObject(it.value(), p, typeid(Object).name(), [call](Object* o) {
                call->target = Ref<Object>(o);
                return true;
            });
        } else if (it.key() == "method") {
            // Load stands left of && so that it runs, and reports its own errors, even after an
            // earlier key has failed.
            ok = FieldTraits<std::string>::Load(out.method, it.value(), ctx, p) && ok;
        } else if (it.key() == "argument") {
            ok = FieldTraits<MethodArg>::Load(out.argument, it.value(), ctx, p) && ok;
        } else {
            ctx.Error(p, "unknown key of a call (target, method, argument)");
            ok = false;
        }
    }
    // Tested after the loop, since the keys may come in any order. A missing target passes here
    // and is reported when the event is invoked.
    if (out.method.empty()) {
        ctx.Error(path, "the call names no method");
        ok = false;
    }
    return ok;
}

void FieldTraits<PersistentCall>::Copy(PersistentCall& dst, const PersistentCall& src, const Remap& remap) {
    Object* o = src.target.get();
    dst.target = Ref<Object>(o ? remap(o) : nullptr);
    dst.method = src.method;
    FieldTraits<MethodArg>::Copy(dst.argument, src.argument, remap);
}

}  // namespace engine

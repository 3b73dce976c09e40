/*
 * Turns skeleton JSON into animations made of per-property timelines, and decides whether the
 * result may be played. Loading an animation hands each entry of its "timelines" list to
 * ReadTimelines, and reading goes on past most errors so that one attempt can report several.
 * Check then judges the animation list as a whole. It is reached in two ways: Usable runs it on
 * first use and remembers the answer in usable_, while FromJson runs it at once and returns no
 * object if it finds anything.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <set>

#include "engine/assets/asset_folder.h"
#include "engine/assets/json_file.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Splits one JSON entry into a BoneTimeline per property: an entry for "Panel1" with "position"
// and "alpha" appends two, both for that bone. On a false return, out may still hold the timelines
// that did read well.
bool ReadTimelines(const Json& v, LoadContext& ctx, const std::string& path, std::vector<BoneTimeline>& out) {
    if (!animjson::Object(v, ctx, path, {"bone", "position", "rotation", "scale", "alpha"})) return false;
    BoneTimeline base;
    bool ok = animjson::String(v, "bone", ctx, path, base.bone, true);
    struct Kind {
        const char* key;
        BoneProperty property;
        int dims;
        bool broadcast;
    };
    // The order of this table, not that of the JSON keys, is the order in which an entry's
    // timelines are appended.
    static const Kind kKinds[] = {{"position", BoneProperty::Position, 2, false},
                                  {"rotation", BoneProperty::Rotation, 1, false},
                                  {"scale", BoneProperty::Scale, 2, true},
                                  {"alpha", BoneProperty::Alpha, 1, false}};
    bool any = false;
    for (const Kind& k : kKinds) {
        if (!v.contains(k.key)) continue;
        // Set before the curve is read, so a malformed curve isn't also reported as an entry
        // without keys.
        any = true;
        BoneTimeline t = base;
        t.property = k.property;
        const std::string at = JsonKeyPath(path, k.key);
        if (!ReadCurve(v[k.key], ctx, at, k.dims, k.broadcast, t.curve)) {
            ok = false;
            continue;
        }
        for (size_t i = 0; i < t.curve.keys.size(); ++i) {
            Keyframe& key = t.curve.keys[i];
            // A scale curve has two dimensions; z must be 1 because the value multiplies the rest
            // scale, and 0 would flatten the bone's depth.
            if (k.property == BoneProperty::Scale) key.value.z = 1;
            if (k.property == BoneProperty::Alpha && (key.value.x < 0 || key.value.x > 1)) {
                // A key is a [time, value] pair, so index 1 makes the error point at the alpha
                // value rather than at its time.
                ctx.Error(JsonIndexPath(JsonIndexPath(at, i), 1), "an alpha goes from 0 to 1");
                ok = false;
            }
        }
        out.push_back(std::move(t));
    }
    if (!any) {
        ctx.Error(path, "a timeline needs position, rotation, scale or alpha keys");
        ok = false;
    }
    return ok;
}

std::vector<std::string> Check(const SkeletonData& d) {
    std::vector<std::string> problems;
    if (d.animations.empty())
        problems.push_back("$.fields.animations: a skeleton needs at least one animation");
    // The first use of a name is accepted and each later one reported, so three animations of one
    // name give two problems.
    std::set<std::string> names;
    for (size_t i = 0; i < d.animations.size(); ++i)
        if (!names.insert(d.animations[i].name).second)
            problems.push_back(Str("$.fields.animations[", i, "].name: a second animation named '",
                                   d.animations[i].name, "'"));
    return problems;
}

}  // namespace

bool FieldTraits<SkeletonAnimationDef>::Load(T& out, const Json& v, LoadContext& ctx,
                                             const std::string& path) {
    if (!animjson::Object(v, ctx, path, {"name", "duration", "timelines"})) return false;
    bool ok = animjson::String(v, "name", ctx, path, out.name, true);
    const std::string at = JsonKeyPath(path, "timelines");
    if (!v.contains("timelines") || !v["timelines"].is_array()) {
        ctx.Error(at, "expected a list of timelines");
        return false;
    }
    const Json& list = v["timelines"];
    for (size_t i = 0; i < list.size(); ++i)
        ok = ReadTimelines(list[i], ctx, JsonIndexPath(at, i), out.timelines) && ok;
    // Start from the latest key: curves ending at 0.5 and 2 give 2, and an empty list gives 0. An
    // explicit "duration" replaces this value, whether shorter or longer.
    out.duration = 0;
    for (auto& t : out.timelines) out.duration = std::max(out.duration, t.curve.endTime());
    if (v.contains("duration")) {
        ok = animjson::Number(v, "duration", ctx, path, out.duration) && ok;
        if (out.duration < 0) {
            ctx.Error(JsonKeyPath(path, "duration"), "cannot be negative");
            ok = false;
        }
    }
    return ok;
}

// The pointer refers into the animations vector, so changing that vector can leave it dangling.
const SkeletonAnimationDef* SkeletonData::FindAnimation(const std::string& name) const {
    for (auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonData::Usable() const {
    // -1 means not checked yet, 0 refused, 1 accepted. Problems are therefore logged once, and
    // animations changed after the first call aren't checked again.
    if (usable_ < 0) {
        const auto problems = Check(*this);
        const std::string label = resourcePath().empty() ? name() : AssetLabel(resourcePath() + ".json");
        for (auto& p : problems) Log::Error(Str(label, ": ", p));
        usable_ = problems.empty() ? 1 : 0;
    }
    return usable_ == 1;
}

std::unique_ptr<SkeletonData> SkeletonData::FromJson(const Json& fields, const std::string& label) {
    animjson::CollectingContext ctx;
    auto d = std::make_unique<SkeletonData>();
    // A missing "animations" key passes here; the list stays empty and Check reports it below.
    if (animjson::Object(fields, ctx, "$.fields", {"animations"}) && fields.contains("animations"))
        FieldTraits<std::vector<SkeletonAnimationDef>>::Load(d->animations, fields["animations"], ctx,
                                                             "$.fields.animations");
    // Check runs just on data that read without errors, since a partly read list could produce
    // misleading follow-up problems.
    if (ctx.errors.empty())
        for (auto& p : Check(*d)) ctx.errors.push_back(p);
    if (!ctx.errors.empty()) {
        for (auto& e : ctx.errors) Log::Error(Str(label, ": ", e));
        return nullptr;
    }
    d->SetName(label);
    // Check has already passed, so Usable needn't repeat it.
    d->usable_ = 1;
    return d;
}

const bool SkeletonData::kRegistered = [] {
    ScriptableObjectType<SkeletonData>("SkeletonData").Field("animations", &SkeletonData::animations);
    return true;
}();

}  // namespace engine

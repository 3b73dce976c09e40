#pragma once
// RegistrationList<T>: what an engine module keeps of the things registered with it (cameras,
// renderers, canvases, animators, event listeners). Each entry holds the object's lifetime
// record, so an entry whose object was destroyed is never visited and is dropped, whether or not
// the object removed itself. A list of components made WhileEnabled skips the ones the world
// does not have enabled (ActiveInWorld), so a subclass that forgets the base OnDisable is not
// visited either. Entries that are not engine objects (a plain listener) stay
// until removed.
//
// A walk (ForEach) may be re-entered from the code it visits: an entry added during a walk is
// visited from the next walk on, an entry removed (or destroyed) during a walk is not visited if
// it was not reached yet, and walks nest. The list is compacted when the outermost walk ends,
// once enough entries are gone (see Compact).

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

// Whether the world has the component enabled: its OnEnable ran and its OnDisable has not (the
// world keeps that state itself, whatever the component's own hooks do).
inline bool ActiveInWorld(const Component* c) {
    return c->enabledCalled() && c->isActiveAndEnabled();
}

// Marks a list of components that are visited only while ActiveInWorld.
struct WhileEnabled {};

template <typename T>
class RegistrationList {
public:
    RegistrationList() = default;
    explicit RegistrationList(WhileEnabled) : whileEnabled_(true) {}
    RegistrationList(const RegistrationList&) = delete;
    RegistrationList& operator=(const RegistrationList&) = delete;

    // Appends the item; false (and no second entry) when it is already listed.
    bool Add(T* item) {
        if (!item || Find(item)) return false;
        index_[item] = entries_.size();
        entries_.push_back(Entry{item, LifetimeOf(item)});
        return true;
    }

    // Removes the item; false when it was not listed.
    bool Remove(const T* item) {
        Entry* e = Find(item);
        if (!e) return false;
        Blank(*e);
        return true;
    }

    // Removes every entry of the object (a component that is going away).
    void RemoveObject(const Object* object) {
        if (!object) return;
        for (Entry& e : entries_)
            if (e.item && e.life && e.life.get() == object->lifetime().get()) Blank(e);
    }

    // Whether the item is listed (and alive), whatever WhileEnabled says.
    bool Contains(const T* item) const { return Find(item) != nullptr; }

    // Visits every live entry that is visible (see WhileEnabled), in the order they were added.
    template <typename F>
    void ForEach(F&& visit) const {
        Walk walk(*this);
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            // Re-read each time: the visited code may have added (reallocated) or removed.
            const Entry& e = entries_[i];
            if (!Visible(e)) continue;
            T* item = e.item;
            visit(item);
        }
    }

    // The live entries that are visible (see WhileEnabled), in order.
    std::vector<T*> Items() const {
        std::vector<T*> out;
        ForEach([&out](T* item) { out.push_back(item); });
        return out;
    }

    // Live entries (whatever WhileEnabled says).
    size_t size() const {
        size_t n = 0;
        for (const Entry& e : entries_)
            if (Alive(e)) ++n;
        return n;
    }
    bool empty() const { return size() == 0; }
    bool walking() const { return walking_ > 0; }

    void Clear() {
        for (Entry& e : entries_) Blank(e);
        Compact();
    }

    // Drops the entries of removed and destroyed objects (outside walks; inside one, when it
    // ends) once they are a quarter of the list or the list has doubled since it was last
    // compacted: walks skip them until then, and the index is rebuilt once per compaction.
    void Compact() const {
        if (walking_ > 0) return;
        if (blanks_ * 4 < entries_.size() && entries_.size() < 2 * compacted_ + 64) return;
        std::erase_if(entries_, [](const Entry& e) { return !Alive(e); });
        blanks_ = 0;
        compacted_ = entries_.size();
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].item] = i;
    }

private:
    struct Entry {
        T* item = nullptr;
        std::shared_ptr<Lifetime> life;  // null for items that are not engine objects
    };

    class Walk {
    public:
        explicit Walk(const RegistrationList& list) : list_(list) { ++list_.walking_; }
        ~Walk() {
            if (--list_.walking_ == 0) list_.Compact();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        const RegistrationList& list_;
    };

    static std::shared_ptr<Lifetime> LifetimeOf(T* item) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(item)->lifetime();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* o = dynamic_cast<const Object*>(item)) return o->lifetime();
            return nullptr;
        } else {
            return nullptr;
        }
    }

    static bool Alive(const Entry& e) { return e.item && (!e.life || e.life->alive); }
    bool Visible(const Entry& e) const {
        if (!Alive(e)) return false;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (whileEnabled_) return ActiveInWorld(e.item);
        }
        return true;
    }

    // The live entry of the item, or null. The index maps an item to its latest entry; an entry
    // whose object died keeps its place (and the index its key) until the list is compacted, and
    // a new object at the same address gets an entry of its own.
    Entry* Find(const T* item) const {
        auto it = index_.find(item);
        if (it == index_.end()) return nullptr;
        Entry& e = entries_[it->second];
        return e.item == item && Alive(e) ? &e : nullptr;
    }

    void Blank(Entry& e) const {
        e.item = nullptr;
        e.life.reset();
        ++blanks_;
    }

    bool whileEnabled_ = false;
    // Mutable: walks and compaction change no visible state.
    mutable std::vector<Entry> entries_;
    // Item -> its latest entry, for Add, Remove and Contains without a walk of the list.
    mutable std::unordered_map<const T*, size_t> index_;
    mutable size_t blanks_ = 0;     // entries blanked since the last compaction
    mutable size_t compacted_ = 0;  // the list's length after it
    mutable int walking_ = 0;
};

}  // namespace engine

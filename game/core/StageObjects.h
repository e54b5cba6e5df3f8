#pragma once
// The placed objects of the running stage, one list per kind. A kind adds itself when it wakes
// and takes itself out when it is destroyed (StageObjects::Enlist in Awake, Delist in OnDestroy),
// so neither the stage builder nor the objects keep lists of each other. Objects on their way
// out (destroy pending) are passed over.
//
//   Portal* exit = StageObjects::Find<Portal>([&](const Portal& p) { return p.GetIndex() == 2; });
#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

// A placed object that counts as one of its map's keys: a key, a key held in a web, a monster
// carrying one. The stage builder counts the objects that have one.
class IMapKey {
public:
    virtual ~IMapKey() = default;
};

class StageObjects {
public:
    template <class T> static void Enlist(T* object) {
        auto& list = List<T>();
        Prune(list);
        if (object && std::find(list.begin(), list.end(), object) == list.end()) list.emplace_back(object);
    }
    template <class T> static void Delist(T* object) {
        auto& list = List<T>();
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r == object; }),
                   list.end());
    }

    // The live objects of a kind, in the order they woke.
    template <class T> static std::vector<T*> All() {
        std::vector<T*> out;
        for (const Ref<T>& r : List<T>())
            if (T* t = r.Get(); t && !t->gameObject().IsDestroyPending()) out.push_back(t);
        return out;
    }
    // The first live object of a kind for which pred(object) holds, or null.
    template <class T, class Pred> static T* Find(Pred pred) {
        for (const Ref<T>& r : List<T>())
            if (T* t = r.Get(); t && !t->gameObject().IsDestroyPending() && pred(*t)) return t;
        return nullptr;
    }
    // The last live object of a kind to wake, or null.
    template <class T> static T* Last() {
        const auto& list = List<T>();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (T* t = it->Get(); t && !t->gameObject().IsDestroyPending()) return t;
        return nullptr;
    }

private:
    template <class T> static std::vector<Ref<T>>& List() {
        static std::vector<Ref<T>> list;
        return list;
    }
    template <class T> static void Prune(std::vector<Ref<T>>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
    }
};

}  // namespace hamroll

#pragma once
// The enabled components of one class across engines, kept by their OnEnable / OnDisable hooks so the
// renderer never walks the whole scene. Readers filter by engine.
#include <algorithm>
#include <vector>

namespace hush {

template <class T>
std::vector<T*>& EnabledComponents() {
    static std::vector<T*> list;
    return list;
}

template <class T>
void AddEnabled(T* c) {
    EnabledComponents<T>().push_back(c);
}

template <class T>
void RemoveEnabled(T* c) {
    auto& list = EnabledComponents<T>();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace hush

// Classes told apart without RTTI, which the page's program leaves out: small dense ids handed out
// on first use, and what dynamic_cast and typeid gave, found by throwing. A thrown pointer keeps
// its type's information, base classes and name included, so catching it as a base class pointer
// answers a dynamic_cast and the caught type's name is typeid's. Callers keep what a throw told
// them, so none comes per frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

// 0 is never handed out.
std::uint32_t NewClassId();
template <typename T>
std::uint32_t ClassId() {
  static const std::uint32_t id = NewClassId();
  return id;
}

// Throws `object` as a pointer to its own class C; kept beside an object whose class is not known.
template <typename Base>
using OwnClassThrower = void (*)(Base& object);
template <typename C, typename Base>
[[noreturn]] void ThrowAsOwnClass(Base& object) {
  throw static_cast<C*>(&object);
}

// `object` as a T when its own class, which `thrower` throws, is T or derives from it; else nullptr.
template <typename T, typename Base>
T* CaughtAs(OwnClassThrower<Base> thrower, Base& object) {
  try {
    thrower(object);
  } catch (T* found) {
    return found;
  } catch (...) {
  }
  return nullptr;
}

// Whether objects of the class with id `id`, which `thrower` throws, are T: found out once per
// class, as lookups on one thread ask it again and again.
template <typename T, typename Base>
bool IsA(std::uint32_t id, OwnClassThrower<Base> thrower, Base& object) {
  static std::vector<std::int8_t> known;  // by class id: 0 not asked yet, 1 is a T, -1 is not
  if (id >= known.size()) known.resize(id + 1, 0);
  if (known[id] == 0) known[id] = CaughtAs<T>(thrower, object) != nullptr ? 1 : -1;
  return known[id] > 0;
}

// The mangled name of the class whose pointer is being caught ("N4game9QoWrapperE").
const char* CaughtClassName();
template <typename Base>
const char* MangledClassName(OwnClassThrower<Base> thrower, Base& object) {
  const char* name = nullptr;
  try {
    thrower(object);
  } catch (...) {
    name = CaughtClassName();
  }
  return name;
}
template <typename T>
const char* MangledClassName() {
  try {
    throw static_cast<T*>(nullptr);
  } catch (...) {
    return CaughtClassName();
  }
}

}  // namespace engine::detail

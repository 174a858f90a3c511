// A process-unique number for a GPU-backed resource (image, mesh), so the renderer's caches never
// mistake a new resource for a freed one that happened to live at the same address. A copy gets a
// number of its own: it is a different resource from then on.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class ResourceId {
 public:
  ResourceId() : _value(Next()) {}
  ResourceId(const ResourceId&) : _value(Next()) {}
  ResourceId& operator=(const ResourceId&) { return *this; }  // keeps its own number
  std::uint64_t Value() const { return _value; }

 private:
  static std::uint64_t Next() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }
  std::uint64_t _value;
};

}  // namespace engine

// Process-wide multicast events that one class owns and names (`StagesController::StageStarted`).
// Raise is synchronous, in subscription order, and nests. A raise walks the handlers that were
// there when it began: one subscribed meanwhile waits for the next raise, one removed meanwhile
// is skipped (it may belong to an object that an earlier handler destroyed).
// Not thread-safe: the game's logic runs on one thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/function.h"

namespace engine {

class ChannelRegistry;

namespace detail {
// The untyped half of a channel: names it, counts its handlers and lets a Subscription remove one.
class ChannelBase {
 public:
  ChannelBase(std::string name, bool withInitialHandler);
  virtual ~ChannelBase();
  ChannelBase(const ChannelBase&) = delete;
  ChannelBase& operator=(const ChannelBase&) = delete;

  const std::string& Name() const { return _name; }
  bool HasInitialHandler() const { return _hasInitialHandler; }
  std::size_t LiveHandlers() const { return _live; }
  virtual void Remove(std::size_t id) = 0;

  // Tracers see every raise with its payload as a JSON array text (the automation driver's trace).
  using Tracer = Function<void(const std::string& channel, const std::string& payloadJson)>;
  int AddTracer(Tracer tracer);
  void RemoveTracer(int id);
  bool Traced() const { return !_tracers.empty(); }

 protected:
  void Trace(const std::string& payloadJson) const;

  std::string _name;
  bool _hasInitialHandler;
  std::size_t _live = 0;
  std::size_t _nextId = 1;
  std::size_t _dead = 0;
  int _raiseDepth = 0;
  std::vector<std::pair<int, Tracer>> _tracers;
  int _nextTracerId = 1;

 private:
  friend class engine::ChannelRegistry;
  std::size_t _registryIndex = 0;  // where the registry keeps it, so leaving is O(1)
};

// How a payload value reads in a trace. Numbers, bools, enums and strings are themselves; a type may
// give `std::string TraceValue(const T&)` (found by argument-dependent lookup) returning JSON text;
// anything else reads as null.
std::string TraceQuote(std::string_view text);
std::string TraceNumber(double value);

template <typename T>
std::string TraceOne(const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>)
    return value ? "true" : "false";
  else if constexpr (std::is_enum_v<U>)
    return std::to_string(static_cast<long long>(value));
  else if constexpr (std::is_integral_v<U>)
    return std::to_string(value);
  else if constexpr (std::is_floating_point_v<U>)
    return TraceNumber(static_cast<double>(value));
  else if constexpr (std::is_convertible_v<const U&, std::string_view>)
    return TraceQuote(std::string_view(value));
  else if constexpr (requires { TraceValue(value); })
    return TraceValue(value);
  else if constexpr (requires {
                       value.begin();
                       value.end();
                     }) {
    std::string out = "[";
    for (const auto& item : value) {
      if (out.size() > 1) out += ",";
      out += TraceOne(item);
    }
    return out + "]";
  } else if constexpr (std::is_pointer_v<U>) {
    if (value == nullptr) return "null";
    return TraceOne(*value);
  } else {
    return "null";
  }
}

template <typename... Args>
std::string TracePayload(const Args&... args) {
  std::string out = "[";
  ((out += (out.size() > 1 ? "," : ""), out += TraceOne(args)), ...);
  return out + "]";
}
}  // namespace detail

// RAII handle of one subscription; dropping it removes the handler. Movable, not copyable.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ChannelBase> channel, std::size_t id) : _channel(std::move(channel)), _id(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Removes the handler now; safe during a raise of the same channel.
  void Reset();
  bool Active() const { return _id != 0 && !_channel.expired(); }

 private:
  std::weak_ptr<detail::ChannelBase> _channel;
  std::size_t _id = 0;
};

// What a component keeps its subscriptions in; emptied when the component is destroyed.
class Subscriptions {
 public:
  Subscriptions& operator+=(Subscription subscription) {
    _items.push_back(std::move(subscription));
    return *this;
  }
  void Clear() { _items.clear(); }
  std::size_t Size() const { return _items.size(); }

 private:
  std::vector<Subscription> _items;
};

// Every channel signs up here so tests can check that a torn-down scene left no handler behind.
class ChannelRegistry {
 public:
  struct Entry {
    std::string name;
    std::size_t handlers;  // besides the channel's own empty one
  };
  // Channels that hold handlers besides their initial empty one.
  static std::vector<Entry> ChannelsWithHandlers();
  static std::size_t TotalHandlers();
  static std::size_t ChannelCount();
  // The channel with this name ("StagesController.StageFinished"), or nullptr.
  static detail::ChannelBase* Find(std::string_view name);
  static std::vector<detail::ChannelBase*> All();

 private:
  friend class detail::ChannelBase;
  static void Add(detail::ChannelBase* channel);
  static void Remove(detail::ChannelBase* channel);
};

// Tag for the rare channel that starts empty (development-only ones).
struct NoInitialHandler {};

template <typename... Args>
class Channel {
 public:
  using Handler = Function<void(Args...)>;

  // Starts with one empty handler, so raising it never finds it empty.
  explicit Channel(std::string name) : _state(std::make_shared<State>(std::move(name), true)) {}
  Channel(std::string name, NoInitialHandler) : _state(std::make_shared<State>(std::move(name), false)) {}
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  // Adds a handler at the end of the order; the same handler added twice runs twice.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    return Subscription(_state, _state->Add(std::move(handler)));
  }

  // Calls the handlers present when the raise began, in order; ones removed meanwhile are skipped.
  void Raise(Args... args) { _state->Raise(args...); }

  const std::string& Name() const { return _state->Name(); }
  // Handlers besides the initial empty one.
  std::size_t HandlerCount() const { return _state->LiveHandlers(); }

 private:
  class State final : public detail::ChannelBase {
   public:
    using detail::ChannelBase::ChannelBase;

    std::size_t Add(Handler handler) {
      const std::size_t id = _nextId++;
      _slots.push_back({id, std::move(handler), true});
      ++_live;
      return id;
    }

    void Remove(std::size_t id) override {
      // Ids only grow, so the slots stay sorted by id even with removed ones among them.
      auto it = std::lower_bound(_slots.begin(), _slots.end(), id,
                                 [](const Slot& slot, std::size_t wanted) { return slot.id < wanted; });
      if (it == _slots.end() || it->id != id || !it->alive) return;
      it->alive = false;
      --_live;
      ++_dead;
      CompactIfWorthIt();
    }

    void Raise(Args... args) {
      if (Traced()) Trace(detail::TracePayload(args...));
      const std::size_t count = _slots.size();
      ++_raiseDepth;
      struct DepthGuard {
        State& state;
        ~DepthGuard() {
          --state._raiseDepth;
          state.CompactIfWorthIt();
        }
      } guard{*this};
      for (std::size_t i = 0; i < count; ++i) {
        if (!_slots[i].alive) continue;
        // A copy, because the handler may subscribe here and move the slots' storage.
        Handler handler = _slots[i].handler;
        handler(args...);
      }
    }

   private:
    struct Slot {
      std::size_t id;
      Handler handler;
      bool alive;
    };

    // Removed slots are dropped in bulk, never while a raise walks them, so a mass teardown stays linear.
    void CompactIfWorthIt() {
      if (_raiseDepth > 0 || _dead <= _live) return;
      std::erase_if(_slots, [](const Slot& slot) { return !slot.alive; });
      _dead = 0;
    }

    std::vector<Slot> _slots;
  };

  std::shared_ptr<State> _state;
};

}  // namespace engine

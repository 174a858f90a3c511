// A copyable type-erased callable: what the game used std::function for, with less code per
// callable type. Each stored type brings one invoker. The common small ones (capturing `this`,
// pointers, references, numbers) sit in an inline buffer and copy as plain bytes; a type that is
// not trivially copyable, or lives on the heap (too big, or its move may throw), also brings a
// manager: copy, move and destroy in one function. Nothing uses target()/target_type().
//
//   engine::Function<int(int)> twice = [](int x) { return 2 * x; };
//   if (twice) use(twice(3));  // calling an empty one throws std::bad_function_call
#pragma once

#include <cstddef>
#include <functional>  // std::invoke, std::bad_function_call; std::function converts in
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature>
class Function;

namespace detail {

// Four pointers hold nearly every callable the game stores (most capture one or two).
inline constexpr std::size_t kFunctionInlineSize = 4 * sizeof(void*);

union FunctionStorage {
  void* heap;
  alignas(double) alignas(void*) unsigned char bytes[kFunctionInlineSize];
};

template <typename T>
inline constexpr bool kStoredInline = sizeof(T) <= kFunctionInlineSize &&
                                      alignof(T) <= alignof(FunctionStorage) && std::is_nothrow_move_constructible_v<T>;
template <typename T>
inline constexpr bool kCopiedAsBytes =
    std::conjunction_v<std::bool_constant<kStoredInline<T>>, std::is_trivially_copyable<T>,
                       std::is_trivially_destructible<T>>;

template <typename T>
T* StoredTarget(const FunctionStorage& storage) {
  if constexpr (kStoredInline<T>)
    return std::launder(reinterpret_cast<T*>(const_cast<unsigned char*>(storage.bytes)));
  else
    return static_cast<T*>(storage.heap);
}

enum class FunctionOp { Copy, Move, Destroy };
// Copy and Move build `to` from `*from` (Move also ends `*from`); Destroy ends `to`.
using FunctionManager = void (*)(FunctionOp op, FunctionStorage& to, FunctionStorage* from);

template <typename T>
void ManageStored(FunctionOp op, FunctionStorage& to, FunctionStorage* from) {
  if constexpr (kStoredInline<T>) {
    switch (op) {
      case FunctionOp::Copy:
        ::new (static_cast<void*>(to.bytes)) T(*StoredTarget<T>(*from));
        break;
      case FunctionOp::Move:
        ::new (static_cast<void*>(to.bytes)) T(std::move(*StoredTarget<T>(*from)));
        StoredTarget<T>(*from)->~T();
        break;
      case FunctionOp::Destroy:
        StoredTarget<T>(to)->~T();
        break;
    }
  } else {
    switch (op) {
      case FunctionOp::Copy:
        to.heap = new T(*StoredTarget<T>(*from));
        break;
      case FunctionOp::Move:
        to.heap = from->heap;
        break;
      case FunctionOp::Destroy:
        delete StoredTarget<T>(to);
        break;
    }
  }
}

template <typename T>
struct IsFunctionWrapper : std::false_type {};
template <typename S>
struct IsFunctionWrapper<std::function<S>> : std::true_type {};
template <typename S>
struct IsFunctionWrapper<Function<S>> : std::true_type {};

// A null function or member pointer, or an empty wrapper, makes an empty Function.
template <typename T>
bool IsEmptyCallable(const T& callable) {
  if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T> || IsFunctionWrapper<T>::value)
    return !callable;
  else
    return false;
}

// What a Function<R(Args...)> can hold: anything copyable that std::invoke calls with Args... and
// whose result converts to R.
template <typename F, typename Self, typename R, typename... Args>
concept FunctionTarget = !std::is_same_v<std::decay_t<F>, Self> && std::is_copy_constructible_v<std::decay_t<F>> &&
                         std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;

[[noreturn]] void ThrowBadFunctionCall();

// Everything that does not depend on the signature, so it exists once in the program.
class FunctionBase {
 protected:
  using AnyInvoker = void (*)();

  FunctionBase() noexcept = default;
  FunctionBase(const FunctionBase& other);
  FunctionBase(FunctionBase&& other) noexcept { TakeFrom(other); }
  FunctionBase& operator=(const FunctionBase& other);
  FunctionBase& operator=(FunctionBase&& other) noexcept;
  ~FunctionBase() { Reset(); }

  void Reset() noexcept {
    if (_manage) _manage(FunctionOp::Destroy, _storage, nullptr);
    _invoke = nullptr;
    _manage = nullptr;
  }
  // Leaves `other` empty.
  void TakeFrom(FunctionBase& other) noexcept;

  FunctionStorage _storage;
  AnyInvoker _invoke = nullptr;       // null when empty
  FunctionManager _manage = nullptr;  // null when the target copies as bytes
};

}  // namespace detail

template <typename R, typename... Args>
class Function<R(Args...)> : private detail::FunctionBase {
 public:
  using result_type = R;

  Function() noexcept = default;
  Function(std::nullptr_t) noexcept {}
  template <detail::FunctionTarget<Function, R, Args...> F>
  Function(F&& callable) {
    if (detail::IsEmptyCallable(callable)) return;
    using T = std::decay_t<F>;
    if constexpr (detail::kStoredInline<T>)
      ::new (static_cast<void*>(_storage.bytes)) T(std::forward<F>(callable));
    else
      _storage.heap = new T(std::forward<F>(callable));
    if constexpr (!detail::kCopiedAsBytes<T>) _manage = &detail::ManageStored<T>;
    _invoke = reinterpret_cast<AnyInvoker>(&InvokeStored<T>);
  }

  Function(const Function&) = default;
  Function(Function&&) noexcept = default;
  Function& operator=(const Function&) = default;
  Function& operator=(Function&&) noexcept = default;
  ~Function() = default;

  Function& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  template <detail::FunctionTarget<Function, R, Args...> F>
  Function& operator=(F&& callable) {
    return *this = Function(std::forward<F>(callable));
  }

  explicit operator bool() const noexcept { return _invoke != nullptr; }
  friend bool operator==(const Function& function, std::nullptr_t) noexcept { return !function; }

  // Calls the target as a non-const lvalue, as std::function does, so a mutable lambda keeps its state.
  R operator()(Args... args) const {
    if (!_invoke) detail::ThrowBadFunctionCall();
    return reinterpret_cast<Invoker>(_invoke)(_storage, std::forward<Args>(args)...);
  }

 private:
  using Invoker = R (*)(const detail::FunctionStorage&, Args&&...);

  template <typename T>
  static R InvokeStored(const detail::FunctionStorage& storage, Args&&... args) {
    if constexpr (std::is_void_v<R>)
      std::invoke(*detail::StoredTarget<T>(storage), std::forward<Args>(args)...);
    else
      return std::invoke(*detail::StoredTarget<T>(storage), std::forward<Args>(args)...);
  }
};

}  // namespace engine

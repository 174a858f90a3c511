/*
 * Copies, moves and assigns the untyped half of a callable. A target with a manager goes through
 * it; one without is copied as raw storage.
 */
#include "engine/core/function.h"

namespace engine::detail {

void ThrowBadFunctionCall() { throw std::bad_function_call(); }

FunctionBase::FunctionBase(const FunctionBase& other) {
  if (other._manage)
    other._manage(FunctionOp::Copy, _storage, const_cast<FunctionStorage*>(&other._storage));
  else
    _storage = other._storage;
  _invoke = other._invoke;
  _manage = other._manage;
}

FunctionBase& FunctionBase::operator=(const FunctionBase& other) {
  // Through a copy, so a throwing copy leaves this one as it was and self-assignment is harmless.
  FunctionBase copy(other);
  return *this = std::move(copy);
}

FunctionBase& FunctionBase::operator=(FunctionBase&& other) noexcept {
  if (this != &other) {
    // The old target must end before TakeFrom overwrites its storage.
    Reset();
    TakeFrom(other);
  }
  return *this;
}

void FunctionBase::TakeFrom(FunctionBase& other) noexcept {
  if (other._manage)
    other._manage(FunctionOp::Move, _storage, &other._storage);
  else
    _storage = other._storage;
  _invoke = other._invoke;
  _manage = other._manage;
  // Move has already ended or handed over the target, so other must forget it or its destructor
  // would destroy it again.
  other._invoke = nullptr;
  other._manage = nullptr;
}

}  // namespace engine::detail

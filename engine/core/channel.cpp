#include "engine/core/channel.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<detail::ChannelBase*>& AllChannels() {
  // Leaked on purpose: channels are static members whose destructors may run after this one's.
  static auto* channels = new std::vector<detail::ChannelBase*>();
  return *channels;
}
}  // namespace

namespace detail {
ChannelBase::ChannelBase(std::string name, bool withInitialHandler)
    : _name(std::move(name)), _hasInitialHandler(withInitialHandler) {
  ChannelRegistry::Add(this);
}

ChannelBase::~ChannelBase() { ChannelRegistry::Remove(this); }
}  // namespace detail

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    _channel = std::move(other._channel);
    _id = other._id;
    other._id = 0;
  }
  return *this;
}

void Subscription::Reset() {
  if (_id == 0) return;
  if (auto channel = _channel.lock()) channel->Remove(_id);
  _channel.reset();
  _id = 0;
}

void ChannelRegistry::Add(detail::ChannelBase* channel) { AllChannels().push_back(channel); }

void ChannelRegistry::Remove(detail::ChannelBase* channel) { std::erase(AllChannels(), channel); }

std::vector<ChannelRegistry::Entry> ChannelRegistry::ChannelsWithHandlers() {
  std::vector<Entry> result;
  for (const detail::ChannelBase* channel : AllChannels())
    if (channel->LiveHandlers() > 0) result.push_back({channel->Name(), channel->LiveHandlers()});
  return result;
}

std::size_t ChannelRegistry::TotalHandlers() {
  std::size_t total = 0;
  for (const detail::ChannelBase* channel : AllChannels()) total += channel->LiveHandlers();
  return total;
}

std::size_t ChannelRegistry::ChannelCount() { return AllChannels().size(); }

}  // namespace engine

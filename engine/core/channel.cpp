/*
 * Keeps a process-wide list of living channels and carries traced payloads to their tracers. A
 * channel joins the list when constructed and leaves it when destroyed, remembering its own place
 * so that leaving takes constant time; the registry's queries walk the list. A Subscription
 * removes its handler from its channel when reset. The list has no lock, so channels must not be
 * made or destroyed on several threads at once.
 */
#include "engine/core/channel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
  // The list stores this address, so a channel must stay where it was built until its destructor
  // takes it out.
  ChannelRegistry::Add(this);
}

ChannelBase::~ChannelBase() { ChannelRegistry::Remove(this); }

int ChannelBase::AddTracer(Tracer tracer) {
  _tracers.emplace_back(_nextTracerId, std::move(tracer));
  // Ids only count up, so an old id does not remove a tracer added later.
  return _nextTracerId++;
}

void ChannelBase::RemoveTracer(int id) {
  std::erase_if(_tracers, [id](const auto& entry) { return entry.first == id; });
}

void ChannelBase::Trace(const std::string& payloadJson) const {
  const auto tracers = _tracers;  // a tracer may remove itself
  for (const auto& [id, tracer] : tracers) tracer(_name, payloadJson);
}

std::string TraceQuote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string TraceNumber(double value) {
  // JSON has no NaN or infinity, so null stands in for them.
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}
}  // namespace detail

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The handler held so far is removed first, or its id would be lost. Zeroing the other's id
    // then leaves this object as the only one to remove the new handler.
    Reset();
    _channel = std::move(other._channel);
    _id = other._id;
    other._id = 0;
  }
  return *this;
}

void Subscription::Reset() {
  if (_id == 0) return;
  // A subscription may outlive its channel: the lock then gives nothing, and only its own fields
  // are cleared.
  if (auto channel = _channel.lock()) channel->Remove(_id);
  _channel.reset();
  _id = 0;
}

void ChannelRegistry::Add(detail::ChannelBase* channel) {
  auto& channels = AllChannels();
  channel->_registryIndex = channels.size();
  channels.push_back(channel);
}

// Per-object channels (one per fragment, per button) come and go by the thousand: swap and pop.
void ChannelRegistry::Remove(detail::ChannelBase* channel) {
  auto& channels = AllChannels();
  const std::size_t index = channel->_registryIndex;
  // A channel that is not at its remembered place is not in the list, and removing it would drop
  // another one.
  if (index >= channels.size() || channels[index] != channel) return;
  // With four channels and index 1 leaving, the last one moves from 3 to 1 and its stored index
  // must follow, or its own removal would fail the check above.
  channels[index] = channels.back();
  channels[index]->_registryIndex = index;
  channels.pop_back();
}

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

detail::ChannelBase* ChannelRegistry::Find(std::string_view name) {
  // Names may repeat: the first in list order is returned, and removals change that order.
  for (detail::ChannelBase* channel : AllChannels())
    if (channel->Name() == name) return channel;
  return nullptr;
}

// The list is copied, so it can be walked while channels come and go, but each pointer is good
// only while its channel lives.
std::vector<detail::ChannelBase*> ChannelRegistry::All() { return AllChannels(); }

}  // namespace engine

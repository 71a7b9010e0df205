#include "core/state/message_tail.hpp"

#include <algorithm>
#include <utility>

#include "core/state/text_sets.hpp"

namespace tivak::core {
namespace {

// Milliseconds of a microsecond time, rounded toward negative infinity.
std::int64_t floor_ms(std::int64_t micros) {
  std::int64_t ms = micros / 1000;
  if (micros % 1000 < 0) --ms;
  return ms;
}

bool ids_contain(const TextHashSet& ids, const ChatMessage& m) {
  return ids.contains(m.id);
}

}  // namespace

bool orders_before(const ChatMessage& a, const ChatMessage& b) {
  if (a.created_at != b.created_at) return a.created_at < b.created_at;
  return a.id < b.id;
}

bool unconfirmed(const ChatMessage& m) {
  return m.pending || m.failed;
}

bool plain(const ChatMessage& m) {
  return !m.aside && !unconfirmed(m);
}

bool same_send(const ChatMessage& held, const ChatMessage& fetched) {
  if (!unconfirmed(held) || held.content != fetched.content) return false;
  if (held.attachments.size() != fetched.attachments.size()) return false;
  for (std::size_t i = 0; i < held.attachments.size(); ++i) {
    if (held.attachments[i].url != fetched.attachments[i].url) return false;
  }
  return true;
}

namespace tail {

bool trim(MessageList& list, std::size_t maximum, bool from_new_end) {
  if (list.size() <= maximum) return false;
  const std::size_t excess = list.size() - maximum;
  const auto at_end = [&](std::size_t k) -> SharedMessage& {
    return from_new_end ? list[list.size() - 1 - k] : list[k];
  };
  bool fast = true;
  for (std::size_t k = 0; k < excess && fast; ++k)
    fast = plain(*at_end(k));
  if (fast) {
    if (from_new_end) {
      list.erase(list.end() - static_cast<std::ptrdiff_t>(excess), list.end());
    } else {
      list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(excess));
    }
    return true;
  }
  std::vector<bool> leaving(list.size(), false);
  std::size_t marked = 0;
  for (std::size_t k = 0; k < list.size() && marked < excess; ++k) {
    const std::size_t at = from_new_end ? list.size() - 1 - k : k;
    if (!plain(*list[at])) continue;
    leaving[at] = true;
    ++marked;
  }
  if (marked == 0) return false;
  std::size_t i = 0;
  std::erase_if(list, [&](const SharedMessage&) { return leaving[i++]; });
  return true;
}

std::pair<bool, std::size_t> insert_position(const MessageList& history,
                                             const ChatMessage& message) {
  std::size_t d = history.size();
  if (d == 0) return {true, 0};
  while (true) {
    std::size_t i = d;
    while (i > 0 && unconfirmed(*history[i - 1]))
      --i;
    if (i == 0) return {true, d};
    const ChatMessage& m = *history[i - 1];
    if (m.id == message.id) return {false, d};
    if (!orders_before(message, m)) return {true, d};
    if (i - 1 == 0) return {true, 0};
    d = i - 1;
  }
}

MessageList restore_asides(MessageList merged, const MessageList& asides) {
  if (asides.empty()) return merged;
  TextHashSet aside_ids;
  for (const auto& aside : asides)
    aside_ids.insert(aside->id);
  std::erase_if(merged, [&](const SharedMessage& m) { return aside_ids.contains(m->id); });
  for (const auto& aside : asides) {
    const auto [insert, at] = insert_position(merged, *aside);
    if (insert) merged.insert(merged.begin() + static_cast<std::ptrdiff_t>(at), aside);
  }
  return merged;
}

}  // namespace tail

MessageList share_page(const MessageList& held, std::vector<ChatMessage> page) {
  TextHashMap<const SharedMessage*> index;
  for (const auto& m : held)
    index.insert_or_assign(m->id, &m);
  MessageList shared;
  shared.reserve(page.size());
  for (auto& fetched : page) {
    const auto it = index.find(fetched.id);
    if (it != index.end() && **it->second == fetched) {
      shared.push_back(*it->second);
    } else {
      shared.push_back(share(std::move(fetched)));
    }
  }
  return shared;
}

void merge_page(MessageLog& log, std::string_view channel, std::vector<ChatMessage> page,
                std::int64_t fetched_at) {
  const std::string key(channel);
  const MessageList* found = log.channel(channel);
  const MessageList held = found ? *found : MessageList{};
  const std::size_t page_size = page.size();
  MessageList shared = share_page(held, std::move(page));

  // Local sends the page confirms give way to it; the rest stay.
  TextHashSet claimed;
  MessageList kept_sends;
  for (const auto& m : held) {
    if (!unconfirmed(*m)) continue;
    if (shared.empty()) {
      kept_sends.push_back(m);
      continue;
    }
    const std::int64_t earliest = floor_ms(m->created_at) - kSendMatchWindowMs;
    const auto match = std::find_if(shared.begin(), shared.end(), [&](const SharedMessage& p) {
      return !claimed.contains(p->id) && p->author_id == m->author_id && same_send(*m, *p) &&
             floor_ms(p->created_at) >= earliest;
    });
    if (match == shared.end()) {
      kept_sends.push_back(m);
    } else {
      claimed.insert((*match)->id);
    }
  }

  MessageList confirmed;
  for (const auto& m : held) {
    if (!unconfirmed(*m)) confirmed.push_back(m);
  }
  TextHashSet page_ids;
  for (const auto& m : shared)
    page_ids.insert(m->id);

  MessageList older;
  MessageList newer;
  if (!shared.empty()) {
    const bool overlaps =
        std::any_of(confirmed.begin(), confirmed.end(),
                    [&](const SharedMessage& m) { return ids_contain(page_ids, *m); });
    const ChatMessage& first = *shared.front();
    const ChatMessage& last = *shared.back();
    for (const auto& m : confirmed) {
      if (ids_contain(page_ids, *m)) continue;
      if (overlaps && orders_before(*m, first)) older.push_back(m);
      if (orders_before(last, *m)) newer.push_back(m);
    }
  }

  MessageList merged = std::move(older);
  const bool older_held = !merged.empty();
  merged.insert(merged.end(), shared.begin(), shared.end());
  merged.insert(merged.end(), newer.begin(), newer.end());

  MessageList asides;
  for (const auto& m : confirmed) {
    if (m->aside) asides.push_back(m);
  }
  merged = tail::restore_asides(std::move(merged), asides);
  merged.insert(merged.end(), kept_sends.begin(), kept_sends.end());

  if (older_held) {
    const auto it = log.has_more.find(key);
    log.has_more.insert_or_assign(key, it == log.has_more.end() ? true : it->second);
  } else {
    log.has_more.insert_or_assign(key, page_size >= kFullPage);
  }
  store_trimmed(log, key, std::move(merged));
  log.has_newer.insert_or_assign(key, false);
  log.validated_at.insert_or_assign(key, fetched_at);
}

void store_trimmed(MessageLog& log, std::string channel, MessageList list) {
  if (tail::trim(list, kHistoryBound, false)) log.has_more.insert_or_assign(channel, true);
  log.put_channel(std::move(channel), std::move(list));
}

bool in_both(const MessageLog& log, std::string_view channel) {
  return log.cache.contains(channel) && log.validated_at.contains(channel);
}

}  // namespace tivak::core

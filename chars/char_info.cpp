/*
 * Describes single characters by calling the char_lookup functions, with a two-slot cache of the
 * surname's characters in front of them. fill_surname_cache computes every field of each surname
 * character once and publishes a new cache through an atomic pointer under a mutex. describe_char
 * reads that pointer without locking; on a match it copies the slot's whole CharInfo, and
 * otherwise it computes only the wanted fields.
 */
#include "chars/char_info.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "chars/char_lookup.h"

namespace lancheng {

namespace {

struct SurnameSlot {
    std::string ch;
    CharInfo info;
};

struct SurnameCache {
    SurnameSlot slots[2];
};

// Replaced caches stay alive until exit, so a reader on another thread never sees one freed.
std::atomic<const SurnameCache*> g_cache{nullptr};
std::mutex g_cache_mutex;
std::vector<std::unique_ptr<SurnameCache>> g_caches;

// Writes only the wanted fields, so every other field keeps whatever info already held.
void compute(std::string_view ch, CharFields wanted, CharInfo& info) {
    if (wanted.simplified) info.simplified_strokes = lookup_simplified_strokes(ch);
    if (wanted.kangxi) info.kangxi_strokes = lookup_kangxi_strokes(ch);
    if (wanted.pinyin) info.pinyin = pinyin_reading(ch, 1);
    if (wanted.element) info.element = lookup_element(ch);
    if (wanted.traditional) info.traditional = lookup_traditional(ch);
}

}  // namespace

void describe_char(std::string_view ch, CharFields wanted, CharInfo& info) {
    if (const SurnameCache* cache = g_cache.load(std::memory_order_acquire)) {
        for (const SurnameSlot& slot : cache->slots) {
            // The emptiness test stops an unused slot from matching an empty ch.
            if (!slot.ch.empty() && slot.ch == ch) {
                info = slot.info;
                return;
            }
        }
    }
    compute(ch, wanted, info);
}

CharInfo describe_char(std::string_view ch, CharFields wanted) {
    CharInfo info;
    describe_char(ch, wanted, info);
    return info;
}

void fill_surname_cache(std::string_view surname) {
    auto cache = std::make_unique<SurnameCache>();
    // Characters are two bytes each; a stray single byte is not a character of the surname.
    for (int k = 0; k < 2; ++k) {
        // A three-byte surname fills only slot 0, and a one-byte surname fills none.
        if (surname.size() < static_cast<std::size_t>(2 * k + 2)) break;
        SurnameSlot& slot = cache->slots[k];
        slot.ch = std::string(surname.substr(2 * k, 2));
        compute(slot.ch, kAllCharFields, slot.info);
    }
    std::lock_guard lock(g_cache_mutex);
    g_caches.push_back(std::move(cache));
    g_cache.store(g_caches.back().get(), std::memory_order_release);
}

}  // namespace lancheng

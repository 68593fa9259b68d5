#include "tools/poetry_favourites_store.h"

#include "favourites/favourites_store.h"

namespace lancheng {
namespace {

PoetryFavouriteEntry entry_of(const PoetryFavouriteRecord& r) {
    return {r.id, r.surname, r.name, r.score, r.source, r.excerpt, r.full_text};
}

std::vector<PoetryFavouriteEntry> entries_of(const std::vector<PoetryFavouriteRecord>& records) {
    std::vector<PoetryFavouriteEntry> out;
    out.reserve(records.size());
    for (const PoetryFavouriteRecord& r : records) out.push_back(entry_of(r));
    return out;
}

}  // namespace

StoredPoetryFavourites::StoredPoetryFavourites(std::string surname, bool male)
    : favourites_path_(FavouritesStore(std::move(surname), male).path()) {
    store_.open(poetry_favourites_path());
}

std::vector<PoetryFavouriteEntry> StoredPoetryFavourites::demonstration_rows() {
    return entries_of(store_.demonstration_rows());
}

std::vector<PoetryFavouriteEntry> StoredPoetryFavourites::user_rows(std::string_view surname) {
    return entries_of(store_.surname_rows(surname));
}

bool StoredPoetryFavourites::save(const PoetryFavouriteEntry& e) {
    const PoetryFavouriteRecord record{0,        e.surname, e.name,     e.score,
                                       e.source, e.excerpt, e.full_text};
    failure_.clear();
    return save_poetry_favourite(store_, favourites_path_, record, &failure_) == PoetrySave::added;
}

std::string StoredPoetryFavourites::opening_notice() const {
    return store_.is_open() ? store_.notice() : store_.failure();
}

std::optional<PoetryFavouriteEntry> StoredPoetryFavourites::read(int id) {
    const auto record = store_.read(id);
    if (!record) return std::nullopt;
    return entry_of(*record);
}

void StoredPoetryFavourites::remove(int id, std::string_view name) {
    remove_favourite(favourites_path_, name);
    store_.remove(id);
}

void StoredPoetryFavourites::clear() {
    store_.remove_all();
}

}  // namespace lancheng

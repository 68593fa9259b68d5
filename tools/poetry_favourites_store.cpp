/*
 * Adapts the poetry favourites store to the window's access interface. The constructor takes the
 * plain favourites file path of the surname and sex from FavouritesStore, then opens the poetry
 * store at poetry_favourites_path(). Each method forwards to that store; save and remove also
 * touch the plain favourites file. failure_ is cleared before each save, so last_failure reports
 * only the latest save.
 */
#include "tools/poetry_favourites_store.h"

#include "favourites/favourites_store.h"

namespace lancheng {

StoredPoetryFavourites::StoredPoetryFavourites(std::string surname, bool male)
    : favourites_path_(FavouritesStore(std::move(surname), male).path()) {
    store_.open(poetry_favourites_path());
}

std::vector<PoetryFavouriteRecord> StoredPoetryFavourites::demonstration_rows() {
    return store_.demonstration_rows();
}

std::vector<PoetryFavouriteRecord> StoredPoetryFavourites::user_rows(std::string_view surname) {
    return store_.surname_rows(surname);
}

bool StoredPoetryFavourites::save(const PoetryFavouriteRecord& record) {
    failure_.clear();
    return save_poetry_favourite(store_, favourites_path_, record, &failure_) == PoetrySave::added;
}

std::string StoredPoetryFavourites::opening_notice() const {
    // A store that opened gives its notice; one that failed to open gives why it failed.
    return store_.is_open() ? store_.notice() : store_.failure();
}

std::optional<PoetryFavouriteRecord> StoredPoetryFavourites::read(int id) {
    return store_.read(id);
}

void StoredPoetryFavourites::remove(int id, std::string_view name) {
    remove_favourite(favourites_path_, name);
    store_.remove(id);
}

void StoredPoetryFavourites::clear() {
    store_.remove_all();
}

}  // namespace lancheng

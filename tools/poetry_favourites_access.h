#pragma once
// What the poetry window needs of the poetry favourites store, as an interface: the store lives
// in favourites/, and the program hands the window an adapter to it. Rows are the store's own
// records; texts are GBK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "favourites/poetry_favourites.h"

namespace lancheng {

class PoetryFavouritesAccess {
  public:
    virtual ~PoetryFavouritesAccess() = default;
    // Demonstration rows, then the user's rows for a surname, each in store order.
    virtual std::vector<PoetryFavouriteRecord> demonstration_rows() = 0;
    virtual std::vector<PoetryFavouriteRecord> user_rows(std::string_view surname) = 0;
    // Saves a name (the plain favourites list gets it too); false when a row of that name is
    // already stored, in which case nothing is added, or when it could not be stored, in which
    // case last_failure() says why.
    virtual bool save(const PoetryFavouriteRecord& record) = 0;
    // Why the last save failed (GBK); empty when it found the name already stored.
    virtual std::string last_failure() const { return {}; }
    // What the user is told once the favourites are opened (a damaged store moved aside, a
    // store that cannot be opened); empty when all is well.
    virtual std::string opening_notice() const { return {}; }
    virtual std::optional<PoetryFavouriteRecord> read(int id) = 0;
    // Deletes one row (and the name from the plain favourites list) / every row.
    virtual void remove(int id, std::string_view name) = 0;
    virtual void clear() = 0;
};

}  // namespace lancheng

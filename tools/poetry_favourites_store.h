#pragma once
// The poetry window's favourites kept where every favourite lives: the poetry store
// "shicizixuan.db" and the favourites file of the surname and sex.
#include <string>

#include "favourites/poetry_favourites.h"
#include "tools/poetry_favourites_access.h"

namespace lancheng {

class StoredPoetryFavourites : public PoetryFavouritesAccess {
  public:
    // Opens the store in the data subdirectory; a store that cannot be opened answers nothing.
    StoredPoetryFavourites(std::string surname, bool male);

    std::vector<PoetryFavouriteRecord> demonstration_rows() override;
    std::vector<PoetryFavouriteRecord> user_rows(std::string_view surname) override;
    bool save(const PoetryFavouriteRecord& record) override;
    std::string last_failure() const override { return failure_; }
    std::string opening_notice() const override;
    std::optional<PoetryFavouriteRecord> read(int id) override;
    void remove(int id, std::string_view name) override;
    void clear() override;

  private:
    PoetryFavourites store_;
    std::string favourites_path_;
    std::string failure_;
};

}  // namespace lancheng

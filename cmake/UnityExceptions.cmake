# Core and window files compiled on their own even where a target compiles its files in
# batches: each keeps file-local copies of the same sqlite or text helpers under the same
# names, which one batch cannot hold twice. The GBK code table is data alone: it stays out of
# the batches, which so remain as they were without it.
set(LANCHENG_UNBATCHED_CORE_SOURCES
  favourites/poetry_favourites.cpp filters/selector_db.cpp generation/result_store.cpp
  tools/english_names.cpp tools/nickname.cpp numerology/scoring_request.cpp
  platform/gbk_table.cpp)
set(LANCHENG_UNBATCHED_UI_SOURCES tools/ui/combination_page.cpp tools/ui/nickname_window.cpp)

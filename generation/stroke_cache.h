#pragma once
// The Kangxi stroke counts a high-score run needs, looked up once before the run: the
// surname's characters, the generation character and the pool of the chosen sex. The text
// form is "|" then, per character, the character, "|", its count with at least two digits, "|".
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lancheng {

class StrokeCache {
  public:
    StrokeCache();

    // Looks up every character (lookup_kangxi_strokes); progress gets done and total.
    void build(const std::vector<std::string>& characters,
               const std::function<void(std::size_t, std::size_t)>& progress = {});
    bool empty() const { return text_.empty(); }

    // The count of the first entry for ch; 0 when ch is not in the cache.
    int strokes(std::string_view ch) const;
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::vector<signed char> two_byte_;  // indexed by the two bytes of a character; -1 absent
    std::unordered_map<std::string, int> other_;
};

// The characters of a run's cache in order: surname characters, the generation character when
// not empty, then the pool.
std::vector<std::string> stroke_cache_characters(std::string_view surname,
                                                 std::string_view generation_char,
                                                 const std::vector<std::string>& pool);

}  // namespace lancheng

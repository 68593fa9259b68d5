#include "platform/scratch_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace lancheng {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* allocate_scratch(std::size_t bytes) {
    if (bytes < kHugePage / 2) return std::malloc(bytes == 0 ? 1 : bytes);
    const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, size);
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the block works as well, only its first touch costs more.
    if (block) madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

void free_scratch(void* block) {
    std::free(block);
}

}  // namespace lancheng

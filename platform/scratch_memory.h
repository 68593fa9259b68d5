#pragma once
// Scratch arrays for passes over many items (sorting a long list): a block of a megabyte or more
// asks the system for huge pages, so that touching it costs a few page faults instead of one
// every 4 KiB.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace lancheng {

// Raw memory of at least the given size, aligned for any item; null when none can be had.
void* allocate_scratch(std::size_t bytes);
void free_scratch(void* block);

// n uninitialised items of a trivially copyable type.
template <class T>
class ScratchArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    explicit ScratchArray(std::size_t n)
        : data_(static_cast<T*>(allocate_scratch(n * sizeof(T)))) {}
    ~ScratchArray() { free_scratch(data_); }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    explicit operator bool() const { return data_ != nullptr; }
    T* data() { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    void swap(ScratchArray& other) { std::swap(data_, other.data_); }

  private:
    T* data_;
};

}  // namespace lancheng

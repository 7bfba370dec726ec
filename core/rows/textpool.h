// The byte pool the text lists and batches keep their texts in. It behaves like a std::string
// of bytes with a few members, but a large one lives in memory mapped for it alone, so growing
// it moves the mapping (its page tables) instead of copying its bytes: a million rows can be
// added behind a million without copying those already held. Small pools stay on the heap.
#pragma once

#include <cstddef>
#include <string_view>

namespace fylo {

class TextPool {
public:
    TextPool() noexcept = default;
    // A pool holding a copy of the bytes.
    explicit TextPool(std::string_view bytes);
    TextPool(const TextPool& other);
    TextPool& operator=(const TextPool& other);
    TextPool(TextPool&& other) noexcept;
    TextPool& operator=(TextPool&& other) noexcept;
    ~TextPool();

    char* data() noexcept { return data_; }
    const char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::size_t capacity() const noexcept { return capacity_; }
    operator std::string_view() const noexcept { return std::string_view(data_, size_); }

    void append(std::string_view bytes);
    // Makes the pool size bytes long; bytes added are zero.
    void resize(std::size_t size);
    // Makes the pool size bytes long; bytes added are left as they come, for the caller to write
    // every one of them. Within the capacity they are the bytes the room held: the room between
    // size and capacity may be written through data() first and taken in with this.
    void resize_for_overwrite(std::size_t size);
    // Room for capacity bytes in all, without moving again as the pool fills up to there. Room
    // asked for at once is room about to be written: a large one is made present at once, on
    // huge pages where the system has them (see core/memhint.h).
    void reserve(std::size_t capacity);
    // The same, the pages left to come as they are first written: for room that several threads
    // fill at once, each taking its own pages.
    void reserve_lazily(std::size_t capacity);
    // Room for size bytes that is taken from the system only as it is first written, in small
    // pages: for a large pool written all over at once that should hold memory as it fills, not
    // before. The bytes are for the caller to write, every one of them; PreferHugePages after.
    void resize_unbacked(std::size_t size);
    // Huge pages again for a pool made by resize_unbacked, once it is written.
    void PreferHugePages();
    // Empties the pool and keeps its room.
    void clear() noexcept { size_ = 0; }
    // Gives back the room the bytes do not need, where it can (it never fails).
    void shrink_to_fit();
    void swap(TextPool& other) noexcept;

    // Pools at least this large are mapped on their own (where the system can).
    static constexpr std::size_t MappedFrom = std::size_t(1) << 20;

private:
    // Makes the room exactly capacity bytes (at least size_); the bytes held stay.
    void Reallocate(std::size_t capacity);
    void Grow(std::size_t needed);
    // Copies the bytes held into new room and gives the old room back.
    void MoveTo(char* room, std::size_t capacity, bool mapped) noexcept;
    void Release() noexcept;

    static char empty_;
    char* data_ = &empty_;  // never null, so that data() + 0 is always valid
    std::size_t size_ = 0, capacity_ = 0;
    bool mapped_ = false;
};

inline void swap(TextPool& a, TextPool& b) noexcept { a.swap(b); }

}  // namespace fylo

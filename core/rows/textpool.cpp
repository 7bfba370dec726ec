// The byte pool: heap room while small, a mapping of its own once large, grown by remapping.
#include "core/rows/textpool.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/rows/memhint.h"

#if defined(__linux__)
#include <sys/mman.h>
#define FYLO_TEXTPOOL_MAPPED 1
#endif

namespace fylo {

char TextPool::empty_ = 0;

namespace {

#if defined(FYLO_TEXTPOOL_MAPPED)
// Mappings are whole huge pages long, which also lets the system place them on huge-page
// boundaries.
constexpr std::size_t MapUnit = std::size_t(2) << 20;

std::size_t MappedLength(std::size_t bytes) {
    if (bytes > std::size_t(-1) - MapUnit) throw std::bad_alloc();
    return (bytes + MapUnit - 1) / MapUnit * MapUnit;
}

char* NewMapping(std::size_t length) {
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    // The whole mapping at once: advice for a part of it would cut it in two, and a mapping in
    // pieces can no longer be grown in one remap.
    (void)::madvise(p, length, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(p);
}
#endif

}  // namespace

TextPool::TextPool(std::string_view bytes) { append(bytes); }

TextPool::TextPool(const TextPool& other) { append(other); }

TextPool& TextPool::operator=(const TextPool& other) {
    if (this != &other) {
        TextPool copy(other);
        swap(copy);
    }
    return *this;
}

TextPool::TextPool(TextPool&& other) noexcept { swap(other); }

TextPool& TextPool::operator=(TextPool&& other) noexcept {
    if (this != &other) {
        Release();
        swap(other);
    }
    return *this;
}

TextPool::~TextPool() { Release(); }

void TextPool::swap(TextPool& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(mapped_, other.mapped_);
}

void TextPool::Release() noexcept {
    if (capacity_ > 0) {
#if defined(FYLO_TEXTPOOL_MAPPED)
        if (mapped_)
            (void)::munmap(data_, capacity_);
        else
#endif
            std::free(data_);
    }
    data_ = &empty_;
    size_ = capacity_ = 0;
    mapped_ = false;
}

void TextPool::MoveTo(char* room, std::size_t capacity, bool mapped) noexcept {
    if (size_ > 0) std::memcpy(room, data_, size_);
    const std::size_t size = size_;
    Release();
    data_ = room;
    size_ = size;
    capacity_ = capacity;
    mapped_ = mapped;
}

void TextPool::Reallocate(std::size_t capacity) {
    capacity = std::max(capacity, size_);
    if (capacity == 0) {
        Release();
        return;
    }
#if defined(FYLO_TEXTPOOL_MAPPED)
    if (capacity >= MappedFrom) {
        const std::size_t length = MappedLength(capacity);
        if (mapped_) {
            if (length == capacity_) return;
            // The pages go to the new place as they are: no byte is copied.
            void* moved = ::mremap(data_, capacity_, length, MREMAP_MAYMOVE);
            if (moved != MAP_FAILED) {
                data_ = static_cast<char*>(moved);
                capacity_ = length;
                return;
            }
            if (errno == ENOMEM) throw std::bad_alloc();
            // Something split the mapping: copied into a new one below.
        }
        MoveTo(NewMapping(length), length, true);
        return;
    }
    if (mapped_) {
        char* room = static_cast<char*>(std::malloc(capacity));
        if (!room) throw std::bad_alloc();
        MoveTo(room, capacity, false);
        return;
    }
#endif
    char* room = static_cast<char*>(std::realloc(capacity_ > 0 ? data_ : nullptr, capacity));
    if (!room) throw std::bad_alloc();
    data_ = room;
    capacity_ = capacity;
}

void TextPool::Grow(std::size_t needed) {
    if (needed <= capacity_) return;
    Reallocate(std::max(needed, capacity_ + capacity_ / 2));
}

void TextPool::append(std::string_view bytes) {
    if (bytes.empty()) return;
    // The bytes may lie in this pool: where they are is kept as an offset across the growth.
    const bool inside = bytes.data() >= data_ && bytes.data() < data_ + size_;
    const std::size_t at = inside ? static_cast<std::size_t>(bytes.data() - data_) : 0;
    Grow(size_ + bytes.size());
    std::memcpy(data_ + size_, inside ? data_ + at : bytes.data(), bytes.size());
    size_ += bytes.size();
}

void TextPool::resize(std::size_t size) {
    const std::size_t old = size_;
    resize_for_overwrite(size);
    if (size > old) std::memset(data_ + old, 0, size - old);
}

void TextPool::resize_for_overwrite(std::size_t size) {
    Grow(size);
    size_ = size;
}

void TextPool::resize_unbacked(std::size_t size) {
    resize_for_overwrite(size);
#if defined(FYLO_TEXTPOOL_MAPPED) && defined(MADV_NOHUGEPAGE)
    // The whole mapping, so that it stays in one piece.
    if (mapped_) (void)::madvise(data_, capacity_, MADV_NOHUGEPAGE);
#endif
}

void TextPool::PreferHugePages() {
#if defined(FYLO_TEXTPOOL_MAPPED) && defined(MADV_HUGEPAGE)
    if (mapped_) (void)::madvise(data_, capacity_, MADV_HUGEPAGE);
#endif
}

void TextPool::reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    Reallocate(capacity);
    if (mapped_) AdviseHugePages(data_ + size_, capacity - size_);
}

void TextPool::reserve_lazily(std::size_t capacity) {
    if (capacity > capacity_) Reallocate(capacity);
}

void TextPool::shrink_to_fit() {
    // A request that may go unanswered: without memory for the move, the room stays as it is.
    try {
#if defined(FYLO_TEXTPOOL_MAPPED)
        if (mapped_ && size_ >= MappedFrom) {
            Reallocate(size_);
            return;
        }
#endif
        if (size_ < capacity_) Reallocate(size_);
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace fylo

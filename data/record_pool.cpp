/*
 * Each chunk is a kLargeBlockBytes block from AllocateLarge that holds a Chunk header in its first
 * 64 bytes, then one live bit per slot, then the slots. Allocate always serves from the head of
 * the open_ list: first a freed slot from that chunk's list, else the next slot never handed out.
 * Free finds the header by masking the slot's address down to kLargeBlockBytes, which needs every
 * chunk to be aligned to that size, and then takes the pool from the header. An empty chunk
 * becomes spare_ if none is kept, or else goes back through FreeLarge. chunks_, sorted by address,
 * lets HoldsLive answer from bookkeeping alone.
 */
#include "record_pool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "large_memory.h"

// Header of a chunk. previous and next link it into open_ while linked is true, and carved counts
// the slots handed out from the untouched tail since the chunk was last empty.
struct RecordPool::Chunk {
    RecordPool* pool;
    Chunk* previous;
    Chunk* next;
    void* freeSlots;   // a list through the first word of each free slot
    std::size_t used;  // slots handed out now
    std::size_t carved;
    bool linked;
};

namespace {

// The chunk's fields take the first line; the marks of its slots, one bit
// each, follow.
constexpr std::size_t kChunkBytes = 64;

// For example, RoundUp(40, 16) gives 48.
std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

uint64_t* MarksOf(void* chunk) { return reinterpret_cast<uint64_t*>(static_cast<char*>(chunk) + kChunkBytes); }
const uint64_t* MarksOf(const void* chunk) {
    return reinterpret_cast<const uint64_t*>(static_cast<const char*>(chunk) + kChunkBytes);
}

}  // namespace

// atMost ignores the marks, so it overestimates the slots and the mark words always cover
// slotsPerChunk_. Taking kLargeBlockBytes as 2 MiB and 48-byte slots: atMost 43689, marks 43712
// bits or 5464 bytes, header 5568, and 43574 slots.
RecordPool::RecordPool(std::size_t slotBytes) : slotBytes_(RoundUp(slotBytes, 16)) {
    const std::size_t atMost = (kLargeBlockBytes - kChunkBytes) / slotBytes_;
    headerBytes_ = RoundUp(kChunkBytes + RoundUp(atMost, 64) / 8, 64);
    slotsPerChunk_ = (kLargeBlockBytes - headerBytes_) / slotBytes_;
}

RecordPool::Chunk* RecordPool::NewChunk() {
    static_assert(sizeof(Chunk) <= kChunkBytes);
    void* memory = AllocateLarge(kLargeBlockBytes);
    // Only the marks are zeroed. Slots are never cleared, and none is read before it is carved or
    // freed.
    std::memset(MarksOf(memory), 0, headerBytes_ - kChunkBytes);
    auto address = reinterpret_cast<std::uintptr_t>(memory);
    // Inserting in order keeps chunks_ sorted for the binary search in HoldsLive and the
    // lower_bound in Release.
    chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), address), address);
    return new (memory) Chunk{this, nullptr, nullptr, nullptr, 0, 0, false};
}

std::size_t RecordPool::SlotIndex(const Chunk* chunk, const void* slot) const {
    return (static_cast<std::size_t>(static_cast<const char*>(slot) - reinterpret_cast<const char*>(chunk)) -
            headerBytes_) /
           slotBytes_;
}

void RecordPool::MarkLive(Chunk* chunk, const void* slot, bool live) {
    const std::size_t index = SlotIndex(chunk, slot);
    // Slot 70, for example, is bit 6 of mark word 1.
    const uint64_t bit = uint64_t{1} << (index % 64);
    uint64_t& word = MarksOf(chunk)[index / 64];
    word = live ? word | bit : word & ~bit;
}

void RecordPool::Link(Chunk* chunk) {
    chunk->previous = nullptr;
    chunk->next = open_;
    if (open_) open_->previous = chunk;
    open_ = chunk;
    chunk->linked = true;
}

void RecordPool::Unlink(Chunk* chunk) {
    if (chunk->previous)
        chunk->previous->next = chunk->next;
    else
        open_ = chunk->next;
    if (chunk->next) chunk->next->previous = chunk->previous;
    chunk->linked = false;
}

void* RecordPool::Allocate(std::size_t bytes) {
    if (bytes > slotBytes_) throw std::bad_alloc();
    // A kept spare chunk is used before any new memory is mapped.
    if (!open_) Link(spare_ ? std::exchange(spare_, nullptr) : NewChunk());
    Chunk* chunk = open_;
    void* slot;
    if (chunk->freeSlots) {
        slot = chunk->freeSlots;
        // A free slot stays poisoned, so its link word is unpoisoned before it is read.
        ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(void*));
        chunk->freeSlots = *static_cast<void**>(slot);
    } else {
        // Slots at or beyond carved have never been handed out since the chunk was last empty.
        slot = reinterpret_cast<char*>(chunk) + headerBytes_ + chunk->carved * slotBytes_;
        ++chunk->carved;
    }
    ASAN_UNPOISON_MEMORY_REGION(slot, slotBytes_);
    ++chunk->used;
    MarkLive(chunk, slot, true);
    // A chunk with no freed slot and nothing left to carve leaves open_, so the head of open_
    // always has a slot to give.
    if (!chunk->freeSlots && chunk->carved == slotsPerChunk_) Unlink(chunk);
    return slot;
}

void RecordPool::Free(void* slot) {
    if (!slot) return;
    // The mask gives the chunk header, and through it the owning pool, which is why Free can be
    // static.
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kLargeBlockBytes - 1));
    RecordPool& pool = *chunk->pool;
    // The mark is cleared first, so HoldsLive reports false from here on, before the slot's first
    // word is overwritten by the link.
    pool.MarkLive(chunk, slot, false);
    *static_cast<void**>(slot) = chunk->freeSlots;
    chunk->freeSlots = slot;
    // A freed record stays poisoned until handed out again, so a use after
    // free is caught under AddressSanitizer.
    ASAN_POISON_MEMORY_REGION(slot, pool.slotBytes_);
    --chunk->used;
    // A full chunk that gets a slot back rejoins open_ at its head.
    if (!chunk->linked) pool.Link(chunk);
    if (chunk->used == 0) pool.Release(chunk);
}

void RecordPool::Release(Chunk* chunk) {
    Unlink(chunk);
    // With a spare already kept, this chunk is removed from chunks_ and given back.
    if (spare_) {
        // The memory goes back to the system clean for whoever maps it next.
        ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<char*>(chunk) + headerBytes_, chunk->carved * slotBytes_);
        const auto address = reinterpret_cast<std::uintptr_t>(chunk);
        chunks_.erase(std::lower_bound(chunks_.begin(), chunks_.end(), address));
        FreeLarge(chunk, kLargeBlockBytes);
        return;
    }
    // A kept spare restarts with nothing carved. Its marks are already all zero, since each of its
    // slots was freed, and Allocate unpoisons each slot as it is carved again.
    chunk->freeSlots = nullptr;
    chunk->carved = 0;
    spare_ = chunk;
}

bool RecordPool::HoldsLive(const void* pointer) const {
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    const std::uintptr_t chunk = address & ~(kLargeBlockBytes - 1);
    // A pointer outside every chunk held gives false without touching its memory.
    if (!std::binary_search(chunks_.begin(), chunks_.end(), chunk)) return false;
    const std::uintptr_t offset = address - chunk;
    // Pointers into the header, or inside a slot rather than at its start, are rejected.
    if (offset < headerBytes_ || (offset - headerBytes_) % slotBytes_ != 0) return false;
    const std::size_t index = (offset - headerBytes_) / slotBytes_;
    if (index >= slotsPerChunk_) return false;
    // The spare chunk is still in chunks_, but its marks are zero, so none of its slots counts as
    // live.
    return (MarksOf(reinterpret_cast<const void*>(chunk))[index / 64] >> (index % 64) & 1) != 0;
}

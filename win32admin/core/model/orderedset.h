// OrderedSet: the program's one sorted container, an AVL tree whose nodes
// also count their left subtree. Portable: all memory comes from three
// callbacks fixed at creation (the Win32 global heap in the program).
#pragma once
#include "base/types.h"

// The header in front of every payload, in the same block. Every pointer the
// set takes or hands out (the set itself, nodes, links) is a payload pointer.
struct OrderedSetNode {
    void* left;      // left child, or NULL
    void* right;     // right child, or NULL
    void* parent;    // parent; the root's parent is the head
    u32 leftCount;   // nodes in the left subtree (in the head: the set's size)
    u8 flags;        // kSetRightChild, kSetHead, balance in bits 6-7
};

constexpr u8 kSetRightChild = 0x01;
constexpr u8 kSetHead = 0x02;
constexpr u8 kSetBalanceMask = 0xC0;
constexpr u8 kSetBalanceEven = 0x00;
constexpr u8 kSetBalanceRight = 0x40;  // right subtree higher by one
constexpr u8 kSetBalanceTwo = 0x80;    // +-2, only while rebalancing
constexpr u8 kSetBalanceLeft = 0xC0;   // left subtree higher by one

// Sizes and blocks always include the header; userData is the set's value.
typedef void* (*SetAllocFn)(u32 userData, u32 size);
typedef void (*SetFreeFn)(u32 userData, void* block);
typedef void* (*SetReallocFn)(u32 userData, void* block, u32 size);

// Negative, 0 or positive when key sorts before, equal to or after the node.
typedef int (*SetCompareFn)(const void* key, const void* nodePayload, u32 keyLength);

// The head's payload; a set handle points here.
struct OrderedSet {
    SetAllocFn allocFn;
    SetFreeFn freeFn;
    SetReallocFn reallocFn;
    u32 userData;
};

// The header of a payload (the head's header for a set handle).
inline OrderedSetNode* SetNodeHeader(const void* payload) {
    return reinterpret_cast<OrderedSetNode*>(const_cast<char*>(static_cast<const char*>(payload)) -
                                             sizeof(OrderedSetNode));
}

// An empty set, or NULL when allocFn fails.
OrderedSet* SetCreate(SetAllocFn allocFn, SetFreeFn freeFn, SetReallocFn reallocFn, u32 userData);

// Frees every element, then the head. NULL does nothing.
void SetDestroy(OrderedSet* set);
void SetFree(OrderedSet* set);

// A new, unlinked node with payloadSize bytes (header zeroed), or NULL.
void* SetAllocNode(OrderedSet* set, u32 payloadSize);
// Gives an unlinked node's block back.
void SetFreeNode(OrderedSet* set, void* node);
// Resizes an unlinked node's block to payloadSize; the new payload or NULL
// (the old node is then unchanged).
void* SetReallocNode(OrderedSet* set, void* node, u32 payloadSize);

// Links an unlinked node immediately in front of next (NULL: at the end).
void SetInsertBefore(OrderedSet* set, void* node, void* next);
// Unlinks a linked node; its memory is the caller's again. Other elements
// never move in memory, so pointers to them stay valid.
void SetRemoveNode(OrderedSet* set, void* node);

// Next element in order, or NULL after the last; node NULL gives the first.
void* SetGetNext(OrderedSet* set, void* node);
// Previous element, or NULL before the first; node NULL gives the last.
void* SetGetPrev(OrderedSet* set, void* node);
// 0-based position of a linked node.
u32 SetGetIndex(OrderedSet* set, void* node);
// Element at a 0-based position, NULL when index is not below the size.
void* SetGetAt(OrderedSet* set, u32 index);

// First element for which compareFn(key, element, keyLength) <= 0, or NULL
// when the key sorts after every element. exact (may be NULL) receives 1
// when that element compares equal, else 0.
void* SetFindLowerBound(OrderedSet* set, SetCompareFn compareFn, const void* key, u32 keyLength,
                        int* exact);

// Compares up to length bytes as unsigned values: -1, 0 or +1. Names pass
// their length + 1, so a name sorts before every longer name it begins.
int SetCompareBytes(const void* key, const void* element, u32 length);

// Makes a node's parent and children point at it again (after its block
// moved, or after it took over another node's header).
void SetRelinkNode(OrderedSet* set, void* node);

// Links of a node. The root's parent is the head (the set); the head's is NULL.
void* SetGetLeft(const void* node);
void* SetGetRight(const void* node);
void* SetGetParent(const void* node);
// -1, 0 or +1: which subtree is higher.
int SetGetBalance(const void* node);

#ifdef _WIN32
// SetCreate with callbacks on the Win32 global heap (movable blocks, locked
// while the set holds them) and user value 0.
OrderedSet* SetCreateGlobal();

// A new global set holding a copy of every string of a double-NUL-terminated
// list, sorted by bytes, duplicates kept. NULL for a NULL list or when an
// allocation fails (everything is freed then).
OrderedSet* SetFromMultiString(const char* list);
#endif

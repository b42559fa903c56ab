// OrderedSet: AVL tree with left-subtree counts. Nodes never move: removal
// puts a leaf into the leaving node's place by copying its header.
#include "model/orderedset.h"

#include <cassert>
#include <cstring>

namespace {

// Keeps payloads in a chosen order and finds them by key or by position. Callers hold payload
// pointers, and H steps back to the header in front. The set is itself the payload of a head node
// whose left child is the root, so the head's left count is the number of elements and upward
// walks end there. SetFindLowerBound gives the place at which SetInsertBefore links a node.
// Insertion and removal rebalance upward from the change and leave the counts further up to
// FixCountsAbove. A node must be unlinked before it is freed or reallocated.
constexpr u32 kHeaderSize = sizeof(OrderedSetNode);

OrderedSetNode* H(const void* payload) { return SetNodeHeader(payload); }

void* PayloadOf(void* block) { return static_cast<char*>(block) + kHeaderSize; }
// The header comes first in the allocation, so its address is also the block's.
void* BlockOf(void* payload) { return H(payload); }

bool IsHead(const void* node) { return (H(node)->flags & kSetHead) != 0; }
bool IsRight(const void* node) { return (H(node)->flags & kSetRightChild) != 0; }

// Height of the right subtree minus that of the left. A value of 2 lasts only until the rotation
// that follows it, so the walks start their steps from -1, 0 or 1.
int Balance(const void* node) {
    switch (H(node)->flags & kSetBalanceMask) {
    case kSetBalanceRight: return 1;
    case kSetBalanceLeft: return -1;
    case kSetBalanceTwo: return 2;  // sign is known from the context
    default: return 0;
    }
}

// Stores 2 and -2 as the same bits and leaves the head and side flags alone.
void SetBalance(void* node, int balance) {
    u8 bits = kSetBalanceEven;
    if (balance == 1) bits = kSetBalanceRight;
    else if (balance == -1) bits = kSetBalanceLeft;
    else if (balance != 0) bits = kSetBalanceTwo;
    H(node)->flags = static_cast<u8>((H(node)->flags & ~kSetBalanceMask) | bits);
}

// Makes child (may be NULL) the left or right child of parent.
void Attach(void* parent, void* child, bool right) {
    if (right) H(parent)->right = child;
    else H(parent)->left = child;
    if (child) {
        H(child)->parent = parent;
        if (right) H(child)->flags |= kSetRightChild;
        else H(child)->flags &= static_cast<u8>(~kSetRightChild);
    }
}

// Puts newRoot where oldRoot hangs under its parent, on the same side.
void Replace(void* oldRoot, void* newRoot) {
    // Parent and side are read from oldRoot, so this must run before oldRoot is attached
    // elsewhere.
    Attach(H(oldRoot)->parent, newRoot, IsRight(oldRoot));
}

// Rotation at p with balance +2. Returns the new subtree root; *lower tells
// whether the subtree became lower.
void* RotateLeft(void* p, bool* lower) {
    void* q = H(p)->right;
    if (Balance(q) >= 0) {
        Replace(p, q);
        Attach(p, H(q)->left, true);
        Attach(q, p, false);
        // p and its left subtree now lie left of q: with 1 node left of p and 1 left of q, q's
        // count becomes 3. p keeps its left subtree and so its count.
        H(q)->leftCount += H(p)->leftCount + 1;
        if (Balance(q) == 1) {
            SetBalance(p, 0);
            SetBalance(q, 0);
            *lower = true;
        } else {
            // An even q comes up only on removal. The subtree then keeps its height, which ends
            // the walk in SetRemoveNode.
            SetBalance(p, 1);
            SetBalance(q, -1);
            *lower = false;
        }
        return q;
    }
    // q leans inward, so a single rotation would only move the imbalance to the other side; q's
    // left child r becomes the root instead.
    void* r = H(q)->left;
    int rb = Balance(r);
    Replace(p, r);
    Attach(p, H(r)->left, true);
    Attach(q, H(r)->right, false);
    Attach(r, p, false);
    Attach(r, q, true);
    // q loses r and r's left subtree. This must come before r's own count changes: with counts of
    // 3 for q and 1 for both r and p, q ends at 1 and r at 3.
    H(q)->leftCount -= H(r)->leftCount + 1;
    H(r)->leftCount += H(p)->leftCount + 1;
    // r's subtrees are split between p and q, and the one that receives the shorter leans away
    // from it.
    SetBalance(p, rb == 1 ? -1 : 0);
    SetBalance(q, rb == -1 ? 1 : 0);
    SetBalance(r, 0);
    *lower = true;
    return r;
}

// Mirror image: rotation at p with balance -2.
void* RotateRight(void* p, bool* lower) {
    void* q = H(p)->left;
    if (Balance(q) <= 0) {
        Replace(p, q);
        Attach(p, H(q)->right, false);
        Attach(q, p, true);
        // p keeps only q's old right subtree on its left, so q and everything left of q go out of
        // its count.
        H(p)->leftCount -= H(q)->leftCount + 1;
        if (Balance(q) == -1) {
            SetBalance(p, 0);
            SetBalance(q, 0);
            *lower = true;
        } else {
            SetBalance(p, -1);
            SetBalance(q, 1);
            *lower = false;
        }
        return q;
    }
    void* r = H(q)->right;
    int rb = Balance(r);
    Replace(p, r);
    Attach(q, H(r)->left, true);
    Attach(p, H(r)->right, false);
    Attach(r, q, false);
    Attach(r, p, true);
    // p loses q, r and both their left subtrees. It needs r's old count, so it comes before the
    // next line: with 1 node in each subtree, p goes from 5 to 1 and r from 1 to 3.
    H(p)->leftCount -= H(r)->leftCount + H(q)->leftCount + 2;
    H(r)->leftCount += H(q)->leftCount + 1;
    SetBalance(p, rb == -1 ? 1 : 0);
    SetBalance(q, rb == 1 ? -1 : 0);
    SetBalance(r, 0);
    *lower = true;
    return r;
}

// Adds delta to the left count of every ancestor of x entered from its
// left side, up to and including the head.
void FixCountsAbove(void* x, u32 delta) {
    // x's own count is not touched. A delta of 0xFFFFFFFF subtracts one, since the addition wraps.
    while (!IsHead(x)) {
        void* parent = H(x)->parent;
        if (!IsRight(x)) H(parent)->leftCount += delta;
        x = parent;
    }
}

void* Leftmost(void* node) {
    while (H(node)->left) node = H(node)->left;
    return node;
}

void* Rightmost(void* node) {
    while (H(node)->right) node = H(node)->right;
    return node;
}

// newcomer takes over the place of leaving: its whole header, and the links
// of leaving's parent and children.
void TakePlace(OrderedSet* set, void* newcomer, void* leaving) {
    *H(newcomer) = *H(leaving);
    SetRelinkNode(set, newcomer);
}

}  // namespace

OrderedSet* SetCreate(SetAllocFn allocFn, SetFreeFn freeFn, SetReallocFn reallocFn, u32 userData) {
    // The head's header and the set's fields share one block, which SetDestroy releases last.
    void* block = allocFn(userData, kHeaderSize + sizeof(OrderedSet));
    if (!block) return nullptr;
    std::memset(block, 0, kHeaderSize);
    auto* set = static_cast<OrderedSet*>(PayloadOf(block));
    H(set)->flags = kSetHead;
    set->allocFn = allocFn;
    set->freeFn = freeFn;
    set->reallocFn = reallocFn;
    set->userData = userData;
    return set;
}

void SetDestroy(OrderedSet* set) {
    if (!set) return;
    // Each node is unlinked before it is freed, because SetFreeNode asserts that it has no parent.
    while (void* first = SetGetNext(set, nullptr)) {
        SetRemoveNode(set, first);
        SetFreeNode(set, first);
    }
    // Copy the callback out before the head's own memory goes away.
    SetFreeFn freeFn = set->freeFn;
    freeFn(set->userData, BlockOf(set));
}

void SetFree(OrderedSet* set) { SetDestroy(set); }

void* SetAllocNode(OrderedSet* set, u32 payloadSize) {
    // Beyond this the sum would wrap and a far too small block would be requested.
    if (payloadSize > 0xFFFFFFFFu - kHeaderSize) return nullptr;
    void* block = set->allocFn(set->userData, kHeaderSize + payloadSize);
    if (!block) return nullptr;
    // A zeroed header has no parent, which is how an unlinked node is recognised. The payload is
    // not cleared.
    std::memset(block, 0, kHeaderSize);
    return PayloadOf(block);
}

void SetFreeNode(OrderedSet* set, void* node) {
    assert(H(node)->parent == nullptr && "node is still linked");
    set->freeFn(set->userData, BlockOf(node));
}

void* SetReallocNode(OrderedSet* set, void* node, u32 payloadSize) {
    // The block may move, and the neighbours of a linked node would still point to the old
    // address.
    assert(H(node)->parent == nullptr && "node is still linked");
    if (payloadSize > 0xFFFFFFFFu - kHeaderSize) return nullptr;
    void* block = set->reallocFn(set->userData, BlockOf(node), kHeaderSize + payloadSize);
    return block ? PayloadOf(block) : nullptr;
}

void SetInsertBefore(OrderedSet* set, void* node, void* next) {
    assert(H(node)->parent == nullptr && "node is already linked");
    // The whole tree lies left of the head, so inserting before the head appends at the end.
    if (!next) next = set;
    std::memset(H(node), 0, kHeaderSize);
    // The place just before next is either its free left link or the free right link of the last
    // node in its left subtree.
    if (!H(next)->left) Attach(next, node, false);
    else Attach(Rightmost(H(next)->left), node, true);

    // Walk up while the subtree just grown became higher.
    void* child = node;
    void* stop;
    for (;;) {
        void* parent = H(child)->parent;
        bool lower;
        if (!IsRight(child)) {
            H(parent)->leftCount += 1;
            if (IsHead(parent)) return;  // the head's count is the size: done
            int b = Balance(parent) - 1;
            // The shorter side grew, so the height above is unchanged and only counts remain to be
            // fixed.
            if (b == 0) { SetBalance(parent, 0); stop = parent; break; }
            if (b == -1) { SetBalance(parent, -1); child = parent; continue; }
            SetBalance(parent, -2);
            // After an insertion the rotation restores the former height, so lower need not be
            // looked at.
            stop = RotateRight(parent, &lower);
            break;
        }
        int b = Balance(parent) + 1;
        if (b == 0) { SetBalance(parent, 0); stop = parent; break; }
        if (b == 1) { SetBalance(parent, 1); child = parent; continue; }
        SetBalance(parent, 2);
        stop = RotateLeft(parent, &lower);
        break;
    }
    // Counts up to stop are already right, the rotation having worked on the updated ones; only
    // the ancestors above it lack the new node.
    FixCountsAbove(stop, 1);
}

void SetRemoveNode(OrderedSet* set, void* node) {
    assert(H(node)->parent != nullptr && !IsHead(node) && "node is not linked");
    // The tree loses the leaf `leaf`, which then fills the leaving place.
    void* succ = nullptr;
    void* leaf;
    // Heights differ by at most one, so an only child has no children and is itself a leaf.
    if (!H(node)->left && !H(node)->right) leaf = node;
    else if (!H(node)->left) leaf = H(node)->right;
    else if (!H(node)->right) leaf = H(node)->left;
    else {
        // The successor has no left child, and a right child of it can only be a leaf. That child
        // is then the leaf to lose, and the successor moves up into node's place.
        succ = Leftmost(H(node)->right);
        leaf = H(succ)->right ? H(succ)->right : succ;
    }

    void* parent = H(leaf)->parent;
    bool fromLeft = !IsRight(leaf);
    if (fromLeft) H(parent)->left = nullptr;
    else H(parent)->right = nullptr;

    // Walk up while the subtree just shrunk became lower.
    void* stop;
    for (;;) {
        bool lower = false;
        void* top;
        if (fromLeft) {
            // Counted before any rotation, because the rotations derive their new counts from this
            // one.
            H(parent)->leftCount -= 1;
            // At the head every count on the path has been corrected, so none is left for
            // FixCountsAbove.
            if (IsHead(parent)) { stop = nullptr; break; }
            int b = Balance(parent) + 1;
            // The parent was even and its other side still holds the height, so nothing changes
            // above.
            if (b == 1) { SetBalance(parent, 1); stop = parent; break; }
            if (b == 0) { SetBalance(parent, 0); top = parent; }
            else {
                SetBalance(parent, 2);
                top = RotateLeft(parent, &lower);
                // The sibling was even, so the rotated subtree is as high as before and the walk
                // ends.
                if (!lower) { stop = top; break; }
            }
        } else {
            int b = Balance(parent) - 1;
            if (b == -1) { SetBalance(parent, -1); stop = parent; break; }
            if (b == 0) { SetBalance(parent, 0); top = parent; }
            else {
                SetBalance(parent, -2);
                top = RotateRight(parent, &lower);
                if (!lower) { stop = top; break; }
            }
        }
        fromLeft = !IsRight(top);
        parent = H(top)->parent;
    }
    if (stop) FixCountsAbove(stop, static_cast<u32>(-1));

    // Places are taken only after rebalancing, since a copied header must hold the final links,
    // counts and balance.
    if (leaf != node) {
        if (succ && leaf != succ) {
            // leaf must copy succ's header before succ overwrites it with node's. If succ hangs
            // directly under node, this also updates the link that succ copies next.
            TakePlace(set, leaf, succ);
            TakePlace(set, succ, node);
        } else {
            TakePlace(set, leaf, node);
        }
    }
    // Without a parent the node counts as unlinked again and may be freed, reallocated or
    // reinserted.
    std::memset(H(node), 0, kHeaderSize);
}

void* SetGetNext(OrderedSet* set, void* node) {
    if (!node) {
        void* root = H(set)->left;
        return root ? Leftmost(root) : nullptr;
    }
    if (H(node)->right) return Leftmost(H(node)->right);
    while (IsRight(node)) node = H(node)->parent;
    // The climb ended at a left child, whose parent comes next. The root is the head's left child,
    // so the last element arrives at the head and gives NULL.
    void* parent = H(node)->parent;
    return IsHead(parent) ? nullptr : parent;
}

void* SetGetPrev(OrderedSet* set, void* node) {
    if (!node) {
        void* root = H(set)->left;
        return root ? Rightmost(root) : nullptr;
    }
    if (H(node)->left) return Rightmost(H(node)->left);
    while (!IsRight(node)) {
        node = H(node)->parent;
        // The head is not a right child and has no parent, so the climb must be stopped here.
        if (IsHead(node)) return nullptr;
    }
    return H(node)->parent;
}

u32 SetGetIndex(OrderedSet* set, void* node) {
    u32 index = H(node)->leftCount;
    while (!IsHead(H(node)->parent)) {
        void* parent = H(node)->parent;
        // Coming up from the right, the parent and its left subtree lie before node: a count of 1
        // under a parent with count 3 gives index 5.
        if (IsRight(node)) index += H(parent)->leftCount + 1;
        node = parent;
    }
    return index;
}

void* SetGetAt(OrderedSet* set, u32 index) {
    if (index >= H(set)->leftCount) return nullptr;
    void* node = H(set)->left;
    while (node) {
        u32 count = H(node)->leftCount;
        if (index < count) node = H(node)->left;
        else if (index == count) return node;
        else {
            // Skips this node and its left subtree: index 5 at a node with count 3 becomes index 1
            // on its right.
            index -= count + 1;
            node = H(node)->right;
        }
    }
    return nullptr;
}

void* SetFindLowerBound(OrderedSet* set, SetCompareFn compareFn, const void* key, u32 keyLength,
                        int* exact) {
    void* found = nullptr;
    int foundCmp = 1;
    for (void* node = H(set)->left; node;) {
        int c = compareFn(key, node, keyLength);
        // An equal element is noted but the search goes on to the left, so the first of several
        // equals is found. The set must be ordered by the same compare. NULL means that all
        // elements are smaller, and SetInsertBefore then appends.
        if (c <= 0) {
            found = node;
            foundCmp = c;
            node = H(node)->left;
        } else {
            node = H(node)->right;
        }
    }
    if (exact) *exact = (found && foundCmp == 0) ? 1 : 0;
    return found;
}

int SetCompareBytes(const void* key, const void* element, u32 length) {
    const u8* a = static_cast<const u8*>(key);
    const u8* b = static_cast<const u8*>(element);
    for (u32 i = 0; i < length; ++i) {
        // Bytes compare as unsigned, so 0x80 and above sort after letters, and nothing behind the
        // first difference is read.
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

void SetRelinkNode(OrderedSet* set, void* node) {
    // Expects a header already filled with valid links and side flag; only the neighbours'
    // pointers are set to node's address.
    OrderedSetNode* h = H(node);
    if (h->flags & kSetRightChild) H(h->parent)->right = node;
    else H(h->parent)->left = node;
    if (h->left) H(h->left)->parent = node;
    if (h->right) H(h->right)->parent = node;
}

void* SetGetLeft(const void* node) { return H(node)->left; }
void* SetGetRight(const void* node) { return H(node)->right; }
void* SetGetParent(const void* node) { return H(node)->parent; }

int SetGetBalance(const void* node) {
    int b = Balance(node);
    // The stored bits do not tell 2 from -2, so no direction is reported for them.
    return b == 2 ? 0 : b;
}

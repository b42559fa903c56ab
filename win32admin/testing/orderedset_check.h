// Test helper: checks every structural invariant of an ordered set and
// returns its elements in order. Shared by the set's tests.
#pragma once
#include "model/orderedset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace setcheck {

// When error is set, nodes may hold only the part walked before the fault, so test error first.
struct Walk {
    std::vector<void*> nodes;  // in order
    std::string error;         // empty when every invariant holds
};

// Returns the height of the subtree at node; records the first fault.
inline int CheckSubtree(void* node, void* parent, bool right, Walk* w, u32* size) {
    *size = 0;
    if (!node) return 0;
    OrderedSetNode* h = SetNodeHeader(node);
    if (!w->error.empty()) return 0;
    // These checks come before the recursion: a node linked from two places fails on its parent or
    // side bit, so a cyclic link cannot make the walk endless.
    if (h->parent != parent) w->error = "parent link";
    else if (((h->flags & kSetRightChild) != 0) != right) w->error = "side bit";
    else if (h->flags & kSetHead) w->error = "head bit on an element";
    else if ((h->flags & ~(kSetRightChild | kSetBalanceMask)) != 0) w->error = "stray flag bits";
    else if ((h->flags & kSetBalanceMask) == kSetBalanceTwo) w->error = "balance left at 2";
    if (!w->error.empty()) return 0;
    u32 leftSize, rightSize;
    int lh = CheckSubtree(h->left, node, false, w, &leftSize);
    w->nodes.push_back(node);
    int rh = CheckSubtree(h->right, node, true, w, &rightSize);
    // After a fault below, the heights and sizes are incomplete and must not be compared.
    if (!w->error.empty()) return 0;
    // With a two-node chain on the left and one node on the right, leftCount must be 2 and the
    // balance 1 - 2 = -1; the size is 4 and the height 3.
    if (h->leftCount != leftSize) w->error = "left count";
    else if (rh - lh != SetGetBalance(node)) w->error = "balance factor";
    *size = leftSize + rightSize + 1;
    return 1 + (lh > rh ? lh : rh);
}

inline Walk Check(OrderedSet* set) {
    Walk w;
    OrderedSetNode* head = SetNodeHeader(set);
    if (head->flags != kSetHead) w.error = "head flags";
    else if (head->right || head->parent) w.error = "head links";
    if (!w.error.empty()) return w;
    u32 size;
    // The whole tree hangs as the left child of the set's own header, so the head's leftCount is
    // the total number of elements.
    CheckSubtree(head->left, set, false, &w, &size);
    if (w.error.empty() && head->leftCount != size) w.error = "head count";
    if (!w.error.empty()) return w;
    // The walking operations must agree with the structure.
    void* node = nullptr;
    for (u32 i = 0; i < w.nodes.size(); ++i) {
        // The first round passes null, which must yield the first element.
        node = SetGetNext(set, node);
        if (node != w.nodes[i]) { w.error = "SetGetNext"; break; }
        if (SetGetIndex(set, node) != i) { w.error = "SetGetIndex"; break; }
        if (SetGetAt(set, i) != node) { w.error = "SetGetAt"; break; }
        if (SetGetPrev(set, node) != (i ? w.nodes[i - 1] : nullptr)) { w.error = "SetGetPrev"; break; }
    }
    // In an empty set node is still null here, so this also checks that there is no first element.
    if (w.error.empty() && SetGetNext(set, node) != nullptr) w.error = "SetGetNext past the end";
    if (w.error.empty() && SetGetPrev(set, nullptr) != (w.nodes.empty() ? nullptr : w.nodes.back()))
        w.error = "SetGetPrev(NULL)";
    if (w.error.empty() && SetGetAt(set, static_cast<u32>(w.nodes.size())) != nullptr)
        w.error = "SetGetAt past the end";
    return w;
}

}  // namespace setcheck

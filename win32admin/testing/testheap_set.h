// Test fixture: an ordered set on the counting test heap, made before each
// test and freed after it, when every block the heap handed out must be
// back.
#pragma once
#include <gtest/gtest.h>

#include "testing/testheap.h"

struct TestHeapSetTest : ::testing::Test {
    OrderedSet* set = nullptr;
    // note: said when a block is still out after the test.
    explicit TestHeapSetTest(const char* note = "") : note_(note) {}
    void SetUp() override {
        TestHeap::Reset();
        set = TestHeap::NewSet();
        ASSERT_NE(set, nullptr);
    }
    void TearDown() override {
        SetFree(set);
        EXPECT_EQ(TestHeap::live, 0) << note_;
    }

private:
    const char* note_;
};

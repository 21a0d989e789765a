// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DealClasses.h"

#include "tests/engine/AnalyzerFixtures.h"

#include <gtest/gtest.h>
#include <unordered_map>

using namespace kestrel;

// Each of the 2,598,960 deals falls in exactly one class, and each class
// stands for as many deals as its count says.
TEST(DealClasses, EveryDealBelongsToOneClassOfTheRightSize) {
    std::unordered_map<uint64_t, int> dealsPerClass;
    test::ForEveryHand([&](const std::array<int, 5>& f) {
        ++dealsPerClass[SuitClassRepresentative(test::CardSetOf(f))];
    });

    const auto classes = DealClassesUpToSuits();
    ASSERT_EQ(classes.size(), dealsPerClass.size());
    for (const DealClass& dealClass : classes) {
        uint64_t cards = 0;
        for (uint8_t face : dealClass.faces)
            cards |= CardBit(face);
        ASSERT_EQ(SuitClassRepresentative(cards), cards) << "not its own representative";
        const auto found = dealsPerClass.find(cards);
        ASSERT_NE(found, dealsPerClass.end());
        EXPECT_EQ(found->second, dealClass.dealCount);
        dealsPerClass.erase(found); // a second copy of the class would not be found
    }
}

// Renaming the suits of a deal never changes its class.
TEST(DealClasses, RenamingTheSuitsKeepsTheClass) {
    const uint64_t deal = test::CardSet("AS KS 7D 7H 2C");
    const uint64_t renamed = test::CardSet("AC KC 7S 7D 2H"); // S->C, D->S, H->D, C->H
    EXPECT_EQ(SuitClassRepresentative(deal), SuitClassRepresentative(renamed));
    EXPECT_NE(SuitClassRepresentative(deal),
              SuitClassRepresentative(test::CardSet("AS KD 7D 7H 2C")));
}

/*
 * Feeds wrong registrations to a type registry and checks that lookups refuse them and Check()
 * reports them as text. The mistakes go into local registries, apart from the program's own, which
 * the last test expects to be free of problems. Built-in types serve merely as distinct type keys.
 */
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"

using namespace engine;

namespace {

// Looks for part of a message, so a test need not fix the full wording or the order of the
// problems.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST(TypeRegistry, ASecondClassUnderATakenNameIsRefusedAndKeepsItsOwnRecord) {
    TypeRegistry r;
    TypeInfo& first = r.Add("Spinner", typeid(int));
    TypeInfo& second = r.Add("Spinner", typeid(float));
    EXPECT_NE(&first, &second);
    // The first reference is compared after the second Add, so adding must not move earlier
    // records.
    EXPECT_EQ(r.Find("Spinner"), &first);
    EXPECT_EQ(r.Find(typeid(int)), &first);
    // The refused class is not found at all, so nothing is ever cast to the other one.
    EXPECT_EQ(r.Find(typeid(float)), nullptr);
    auto problems = r.Check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(Mentions(problems, "'Spinner' is registered twice"));
}

TEST(TypeRegistry, OneClassUnderTwoNamesAndUnknownOrCyclicBasesAreReported) {
    TypeRegistry r;
    r.Add("A", typeid(int));
    r.Add("B", typeid(int));
    r.Add("C", typeid(double)).baseName = "Nowhere";
    // D and E name each other as base, so following the bases from either one never reaches an
    // end.
    r.Add("D", typeid(char)).baseName = "E";
    r.Add("E", typeid(long)).baseName = "D";
    EXPECT_EQ(r.Find("B"), nullptr);
    auto problems = r.Check();
    EXPECT_TRUE(Mentions(problems, "registered twice ('A' and 'B')"));
    EXPECT_TRUE(Mentions(problems, "'C' names an unknown base 'Nowhere'"));
    EXPECT_TRUE(Mentions(problems, "'D' has a cycle"));
    EXPECT_EQ(problems.size(), 4u);
}

TEST(TypeRegistry, TheEngineRegistryOfThisProgramHasNoMistakes) {
    EXPECT_EQ(TypeRegistry::Instance().Check(), std::vector<std::string>{});
}

}  // namespace

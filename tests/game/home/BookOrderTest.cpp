/*
 * Tests how book orders are changed and read back, without any scene. MoveToFront works on plain
 * vectors, while Read and CatalogueOrder take their text from PlayerPrefsHandler, which is bound
 * to an in-memory store for the length of one test.
 */
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/home/BookOrder.h"
#include "platform/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

class BookOrderTest : public ::testing::Test {
protected:
    BookOrderTest() { PlayerPrefsHandler::Bind(settings); }
    // The destructor body runs before the members are destroyed, so the handler is reset while the
    // store still exists.
    ~BookOrderTest() override { PlayerPrefsHandler::Reset(); }

    platform::MemorySettingsStore settings;
};

TEST_F(BookOrderTest, StartingABookMovesItToTheFrontOnce) {
    struct Case {
        std::vector<int> order;
        int book;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{}, 2, {2}},
        {{2, 0, 1}, 0, {0, 2, 1}},
        {{0, 2}, 0, {0, 2}},
        // Only the first occurrence moves; a later duplicate stays where it is.
        {{1, 3, 1}, 1, {1, 3, 1}},
        {{3, 1, 1}, 1, {1, 3, 1}},
    };
    for (const Case& move : cases) {
        EXPECT_EQ(BookOrder::MoveToFront(move.order, move.book), move.expected);
    }
}

TEST_F(BookOrderTest, StoredOrdersKeepOnlyTheCatalogueBooks) {
    struct Case {
        const char* stored;
        std::vector<int> read;
        std::vector<int> catalogue;
    };
    // With three books only 0 to 2 are valid: "7|1|-1|3|0" reads as 1, 0, and the catalogue order
    // adds the missing 2. A number too large for an int discards the list like a letter does.
    const Case cases[] = {
        {"", {}, {0, 1, 2}},
        {"2|0|1", {2, 0, 1}, {2, 0, 1}},
        {"1", {1}, {1, 0, 2}},
        {"7|1|-1|3|0", {1, 0}, {1, 0, 2}},
        {"2|2", {2, 2}, {2, 2, 0, 1}},
        {"1|x", {}, {0, 1, 2}},
        {"99999999999", {}, {0, 1, 2}},
    };
    for (const Case& order : cases) {
        SCOPED_TRACE(order.stored);
        settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, order.stored);
        settings.SetString(PlayerPrefsHandler::BOOK_SORT_ORDER_STR, order.stored);
        EXPECT_EQ(BookOrder::Read(PlayerPrefsHandler::BOOK_READ_ORDER_STR, 3), order.read);
        EXPECT_EQ(BookOrder::CatalogueOrder(3), order.catalogue);
    }
    // A missing key gives the same ascending order as an empty text.
    settings.DeleteKey(PlayerPrefsHandler::BOOK_SORT_ORDER_STR);
    EXPECT_EQ(BookOrder::CatalogueOrder(2), (std::vector<int>{0, 1}));
    EXPECT_TRUE(BookOrder::CatalogueOrder(0).empty());
}

} // namespace
} // namespace varmo

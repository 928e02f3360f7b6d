/*
 * Builds the home screen in code when its scene is loaded: the library with its book grids, the
 * book page, the pop-ups and the controllers behind them. The build functions create the objects
 * and collect pointers in the controllers' Fields; at the end Build adds the controllers and moves
 * the Fields in. Button handlers are made before the controllers exist, so they share a
 * Controllers object and look the target up when tapped. The order matters: the library yields the
 * bottom bar, which the page needs, and the page yields its close button, which the pop-ups need.
 */
#include "game/scenes/HomescreenScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/backend/NetworkManager.h"
#include "game/home/BookButton.h"
#include "game/home/BookDetailedPanel.h"
#include "game/home/BookSpawner.h"
#include "game/home/BookViewUI.h"
#include "game/home/ContentImage.h"
#include "game/home/HomeShapes.h"
#include "game/scenes/HomeBalanceBar.h"
#include "game/scenes/HomeBottomBar.h"
#include "game/scenes/HomeTemplates.h"
#include "game/scenes/HomeWidgets.h"
#include "game/shell/ApplicationClose.h"
#include "game/shell/ApplicationCloseHandler.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BotPanelToggle.h"
#include "game/shell/EntryCounter.h"
#include "game/shell/ScrollRectEx.h"
#include "game/ui/RoundedRect.h"

#include <fmt/format.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varmo {
namespace {

using W = HomeWidgets;
using engine::FontStyle;
using engine::HorizontalAlignment;
using engine::VerticalAlignment;

// Used three times over: for the bar itself, for the balance bar and for the top edge of the
// scroll area, which must agree.
constexpr float TopBarHeight = 150.0f;
constexpr float SidePadding = 40.0f;

// The controllers the buttons call, filled in once they exist.
struct Controllers {
    // Checked handles: a handler that runs before Build has filled them, or after a controller is
    // gone, finds nothing and does nothing.
    engine::Ref<BookViewUI> view;
    engine::Ref<BookDetailedPanel> page;
    engine::Ref<BookSpawner> spawner;
};
using SharedControllers = std::shared_ptr<Controllers>;

// Children get the full width of the column but their own preferred height, since the expansion is
// switched on for the width alone.
engine::VerticalLayoutGroup& Column(engine::GameObject& object, engine::Padding padding, float spacing) {
    engine::VerticalLayoutGroup& layout = object.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding(padding);
    layout.SetSpacing(spacing);
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, false);
    return layout;
}

engine::HorizontalLayoutGroup& Row(engine::GameObject& object, engine::Padding padding, float spacing) {
    engine::HorizontalLayoutGroup& layout = object.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetPadding(padding);
    layout.SetSpacing(spacing);
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(false, false);
    return layout;
}

engine::Text& SectionTitle(engine::GameObject& parent, const char* name, std::string text) {
    engine::GameObject& object = engine::RectTransform::Create(name, parent).gameObject();
    return W::Label(object, std::move(text), 44.0f, W::Title, FontStyle::Bold);
}

// A text that wraps to its column and takes the height it needs.
engine::Text& Paragraph(engine::GameObject& parent, const char* name, std::string text, float size,
                        engine::Color color, HorizontalAlignment alignment, FontStyle style = FontStyle::Regular) {
    engine::GameObject& object = engine::RectTransform::Create(name, parent).gameObject();
    engine::Text& label = W::Label(object, std::move(text), size, color, style, alignment, VerticalAlignment::Top);
    label.SetWrapping(true);
    return label;
}

// The grids: the catalogue with its category strip and "your books".
struct HomeParts {
    // Gathered piece by piece in CategoryButton and BuildHome, then moved into the spawner at the
    // end of Build.
    BookSpawner::Fields spawner;
    engine::Ref<engine::GameObject> bottomPanel;
    // The book page's close button, which the back key presses while the page is shown.
    engine::GameObject* pageClose = nullptr;
};

// Builds one tab of the category strip. The checkmark is appended to a list, so the tabs must be
// built in index order for a mark's place in the list to equal its category.
engine::GameObject& CategoryButton(engine::GameObject& strip, int index, const char* key,
                                   const SharedControllers& controllers, HomeParts& parts) {
    engine::GameObject& button = engine::RectTransform::Create(fmt::format("Category{0}", index), strip).gameObject();
    W::Size(button, -1.0f, 96.0f).SetFlexibleSize(1.0f, -1.0f);
    W::Box(button, engine::Color::Clear(), false);
    // The label is 96 - 16 = 80 high and raised by 8, so it covers 16 to 96 and leaves the bottom
    // 16 units to the checkmark, which lies from 6 to 14.
    engine::GameObject& label =
        W::Place(button, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 8.0f}, {0.0f, -16.0f})
            .gameObject();
    engine::Text& text = W::Label(label, W::Tr(key), 30.0f, W::Title, FontStyle::Bold, HorizontalAlignment::Center);
    // Longer translations shrink to fit the tab, down to a size of 20.
    text.SetAutoSize(true, 20.0f, 30.0f);
    engine::GameObject& checkmark =
        W::Place(button, "Checkmark", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {-48.0f, 8.0f})
            .gameObject();
    // The tab for the whole catalogue starts as the selected one; the others start unselected.
    RoundedRect& mark = W::Checkmark(checkmark, index == HomescreenScene::AllCategory ? HomeShapes::SelectedColor
                                                                                   : HomeShapes::NotSelectedColor);
    parts.spawner.panelCheckmarks.push_back(&mark);
    // The shared pointer is captured by value and keeps the Controllers object alive after Build
    // returns. The spawner is looked up on the tap because it does not exist yet when this handler
    // is made.
    W::Clickable(button, [controllers, index] {
        BookSpawner* spawner = controllers->spawner.Get();
        if (!spawner) {
            return;
        }
        // The category is changed first, then the matching list is chosen. The default case serves
        // AllCategory and an index that has no case of its own.
        spawner->ChangeCategory(index);
        switch (index) {
        case HomescreenScene::NewCategory:
            spawner->SetNew();
            break;
        case HomescreenScene::FavoriteCategory:
            spawner->SetFavorite();
            break;
        case HomescreenScene::CompletedCategory:
            spawner->SetFinished();
            break;
        case HomescreenScene::ReadCategory:
            spawner->SetRead();
            break;
        default:
            spawner->SetAll();
            break;
        }
    });
    return button;
}

engine::GameObject& EmptyMessage(engine::GameObject& parent, const char* name, const char* key) {
    engine::GameObject& message = engine::RectTransform::Create(name, parent).gameObject();
    W::Size(message, -1.0f, 320.0f);
    W::Label(message, W::Tr(key), 34.0f, W::Secondary, FontStyle::Regular, HorizontalAlignment::Center)
        .SetWrapping(true);
    message.SetActive(false);
    return message;
}

// Fills parts and leaves the controllers to Build. The library panel is made first and the bottom
// bar last, because the bar has to lie over the panel and is given its scroll view.
void BuildHome(engine::GameObject& root, const SceneServices& services, std::size_t catalogueSize,
               const SharedControllers& controllers, HomeParts& parts) {
    engine::RectTransform& library = W::Fill(root, "HomePanel");
    engine::GameObject& home = library.gameObject();

    engine::GameObject& topBar = W::Place(home, "TopBar", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {},
                                          {0.0f, TopBarHeight})
                                     .gameObject();
    // Twice the side padding comes off the stretched width, so on a 1080-unit canvas the title is
    // 1000 wide and starts at 40, in line with the column below.
    engine::GameObject& title =
        W::Place(topBar, "Title", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-2.0f * SidePadding, 0.0f})
            .gameObject();
    W::Label(title, W::Tr("Библиотека"), 60.0f, W::Title, FontStyle::Bold);

    HomeBalanceBar::Build(home, TopBarHeight, root, services.sprites);
    engine::RectTransform& scrollArea = W::Fill(home, "HomeScroll");
    // The top edge comes down by the height of both bars, so the scrolling column is cut off below
    // them instead of passing behind them.
    scrollArea.SetOffsetMax({0.0f, -(TopBarHeight + HomeBalanceBar::Height)});
    engine::Ref<engine::ScrollRect> scroll;
    engine::GameObject& content = W::VerticalScroll(scrollArea.gameObject(), scroll);
    // The bottom bar lies over this panel, so 220 units of padding give the last cards room to
    // scroll up from under it.
    Column(content, {SidePadding, SidePadding, 10.0f, 220.0f}, 44.0f);

    // The story-card row fills this place.
    engine::GameObject& stories = engine::RectTransform::Create("StoriesRow", content).gameObject();
    stories.SetActive(false);

    engine::GameObject& yourBooks = engine::RectTransform::Create("YourBooks", content).gameObject();
    Column(yourBooks, {}, 24.0f);
    SectionTitle(yourBooks, "Title", W::Tr("Твои книги"));
    engine::GameObject& row = engine::RectTransform::Create("Row", yourBooks).gameObject();
    W::Size(row, -1.0f, HomeTemplates::BookCardSize.y);
    // The mask cuts off cards beyond the row's edges, and the clear box after it catches drags
    // that start between cards.
    row.AddComponent<engine::RectMask>();
    W::Box(row, engine::Color::Clear(), false).SetRaycastTarget(true);
    // Anchored and pivoted at the left edge with no width of its own; the fitter below widens it
    // to the right as cards are added.
    engine::RectTransform& rowContent =
        W::Place(row, "Content", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {}, {0.0f, 0.0f});
    // Turns off the size control that Row switched on, so the cards keep the size BookCard gave
    // them.
    Row(rowContent.gameObject(), {}, 26.0f).SetChildControlSize(false, false);
    rowContent.gameObject().AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    // A vertical drag on the row scrolls the home screen instead.
    engine::ScrollRect& rowScroll = row.AddComponent<ScrollRectEx>();
    rowScroll.SetContent(&rowContent);
    rowScroll.SetVertical(false);
    for (int card = 0; card < HomescreenScene::YourBookCards; ++card) {
        engine::GameObject& object = HomeTemplates::BookCard(rowContent.gameObject(), services.sprites);
        W::Size(object, HomeTemplates::BookCardSize.x, HomeTemplates::BookCardSize.y);
        parts.spawner.yourBooks.push_back(object.GetComponent<BookButton>());
    }
    parts.spawner.yourBooksLayout = &yourBooks;

    engine::GameObject& strip = engine::RectTransform::Create("Categories", content).gameObject();
    W::Size(strip, -1.0f, 96.0f);
    Row(strip, {}, 4.0f).SetChildForceExpand(true, true);
    // The position in this array becomes the index that CategoryButton compares with the category
    // constants of HomescreenScene, so names and constants must stay in the same order, and the
    // loop's 5 must match the length.
    const char* const categories[] = {"Все", "Новинки", "Избранное", "Завершённые", "Прочитанные"};
    for (int index = 0; index < 5; ++index) {
        engine::GameObject& button = CategoryButton(strip, index, categories[index], controllers, parts);
        if (index == HomescreenScene::NewCategory) {
            engine::GameObject& dot =
                W::Place(button, "NewIndicator", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f},
                         {16.0f, 16.0f})
                    .gameObject();
            W::Pill(dot, W::Accent);
            parts.spawner.newIndicator = &dot;
        }
    }

    engine::GameObject& grid = engine::RectTransform::Create("CatalogueGrid", content).gameObject();
    engine::GridLayoutGroup& gridLayout = grid.AddComponent<engine::GridLayoutGroup>();
    // The catalogue's cards show no chapter label, so they end below the title.
    gridLayout.SetCellSize({HomeTemplates::BookCardSize.x, HomeTemplates::BookCardSize.y - 40.0f});
    // Three columns fill the width exactly: 3 × 310 + 2 × 35 = 1000, which is 1080 less the
    // padding of 40 on both sides.
    gridLayout.SetSpacing({35.0f, 40.0f});
    gridLayout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    // One card per catalogue book.
    for (std::size_t card = 0; card < catalogueSize; ++card) {
        // BookCard puts a BookButton on the root, so the lookup below finds one. The number of
        // cards is settled here: with an empty catalogue the grid stays empty.
        engine::GameObject& object = HomeTemplates::BookCard(grid, services.sprites);
        parts.spawner.books.push_back(object.GetComponent<BookButton>());
    }
    parts.spawner.grid = &grid;
    parts.spawner.groupUpdater = &engine::RectTransform::Of(content);
    parts.spawner.emptyFavorite = &EmptyMessage(content, "EmptyFavorite", "Здесь появятся книги, которые ты отметишь звёздочкой");
    parts.spawner.emptyCompleted = &EmptyMessage(content, "EmptyCompleted", "Здесь появятся завершённые истории");
    parts.spawner.emptyRead = &EmptyMessage(content, "EmptyRead", "Здесь появятся книги, прочитанные до конца");

    // The book page hides the bar while it is open.
    parts.bottomPanel = &HomeBottomBar::Build(root, library, scroll.Get()).gameObject();
}

// A round dark button with an icon, placed at a corner of the parent.
engine::GameObject& IconButton(engine::GameObject& parent, const char* name, engine::Vector2 corner,
                               engine::Vector2 position, SpriteLibrary& sprites, const char* icon,
                               ContentImage** image, std::function<void()> onClick) {
    // The same corner serves as anchors and pivot, so the position is the distance from that
    // corner: {40, -40} lies inside the upper left, {-40, -40} inside the upper right.
    engine::GameObject& button = W::Place(parent, name, corner, corner, corner, position, {112.0f, 112.0f}).gameObject();
    W::Pill(button, W::Shade);
    engine::GameObject& iconObject =
        W::Place(button, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {68.0f, 68.0f}).gameObject();
    ContentImage& picture = W::Picture(iconObject, sprites, icon);
    if (image) {
        *image = &picture;
    }
    W::Clickable(button, std::move(onClick));
    return button;
}

// Builds the page's objects and returns the pointers the panel needs, without creating the panel:
// Build adds it once the pop-ups are made too. pageObject hands the root back for that. BuildHome
// must have run, as the bottom bar is taken from its parts.
BookDetailedPanel::Fields BuildBookPage(engine::GameObject& root, const SceneServices& services,
                                        const SharedControllers& controllers, HomeParts& home,
                                        engine::GameObject*& pageObject) {
    SpriteLibrary& sprites = services.sprites;
    BookDetailedPanel::Fields fields;
    engine::GameObject& page = W::Fill(root, "BookDetailedPanel").gameObject();
    // The opaque background takes taps, so they do not reach the library beneath the open page.
    W::Box(page, W::Background, false).SetRaycastTarget(true);
    pageObject = &page;
    fields.bottomPanelToggle = home.bottomPanel;

    engine::GameObject& content = W::VerticalScroll(W::Fill(page, "Scroll").gameObject(), fields.detailedScroll);
    Column(content, {0.0f, 0.0f, 0.0f, 140.0f}, 36.0f);
    fields.groupUpdater = &engine::RectTransform::Of(content);

    engine::GameObject& header = engine::RectTransform::Create("Header", content).gameObject();
    // The header is a fixed 980 units high and masked, so the backdrop of 1080 × 1620 that hangs
    // from its top shows its upper 980 units and loses the rest.
    W::Size(header, -1.0f, 980.0f);
    header.AddComponent<engine::RectMask>();
    engine::GameObject& backdrop =
        W::Place(header, "Backdrop", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {1080.0f, 1620.0f}).gameObject();
    fields.loadingImage = &W::Picture(backdrop, sprites);
    W::Box(W::Fill(header, "Tint").gameObject(), engine::Color(0.02f, 0.01f, 0.05f, 0.55f), false);
    // Tinted with the page's own background colour along the lowest 520 units, so the picture
    // passes into the page without a hard edge.
    engine::GameObject& fade =
        W::Place(header, "Fade", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 520.0f}).gameObject();
    engine::Image& fadeImage = fade.AddComponent<engine::Image>();
    fadeImage.SetSprite(HomeShapes::BottomShade());
    fadeImage.SetColor(W::Background);
    fadeImage.SetRaycastTarget(false);
    // The frame is 16 units larger than the cover in both directions, which leaves an 8-unit rim.
    // It starts 150 below the top and ends at 826, inside the header's 980.
    engine::GameObject& coverFrame =
        W::Place(header, "CoverFrame", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f}, {456.0f, 676.0f})
            .gameObject();
    W::Box(coverFrame, engine::Color(1.0f, 1.0f, 1.0f, 0.16f));
    engine::GameObject& cover =
        W::Place(coverFrame, "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {440.0f, 660.0f}).gameObject();
    fields.coverImage = &W::Picture(cover, sprites);

    engine::Ref<engine::GameObject> bottomPanel = home.bottomPanel;
    // Closing hides the page and brings the bottom bar back. Both are held through checked
    // handles, so whichever is gone by then is skipped.
    engine::GameObject& closeButton =
        IconButton(header, "CloseButton", {0.0f, 1.0f}, {40.0f, -40.0f}, sprites, "IconBackArrow", nullptr,
                   [bottomPanel, pageRef = engine::Ref<engine::GameObject>(&page)] {
                       if (pageRef) {
                           pageRef->SetActive(false);
                       }
                       if (bottomPanel) {
                           bottomPanel->SetActive(true);
                       }
                   });
    ContentImage* star = nullptr;
    // The back key closes the page; back on the home screen it sends the app to the background.
    page.AddComponent<ApplicationCloseHandler>(&closeButton, nullptr);
    // Kept so that a pop-up over the page can give the back key back to this button when it
    // closes.
    home.pageClose = &closeButton;
    IconButton(header, "FavoriteButton", {1.0f, 1.0f}, {-40.0f, -40.0f}, sprites, "IconStar", &star, [controllers] {
        if (controllers->page) {
            controllers->page->SetBookFavorite();
        }
    });
    fields.starImage = star;
    fields.enabledLike = {"IconStar", engine::Color::White()};
    fields.disabledLike = {"IconStar", engine::Color(1.0f, 1.0f, 1.0f, 0.28f)};

    engine::GameObject& titles = engine::RectTransform::Create("Titles", content).gameObject();
    Column(titles, {60.0f, 60.0f, 0.0f, 0.0f}, 14.0f);
    fields.storyNameText = &Paragraph(titles, "StoryName", "", 64.0f, W::Title, HorizontalAlignment::Center,
                                      FontStyle::Bold);
    fields.genreText = &Paragraph(titles, "Genres", "", 34.0f, W::Secondary, HorizontalAlignment::Center);

    engine::GameObject& readRow = engine::RectTransform::Create("ReadRow", content).gameObject();
    W::Size(readRow, -1.0f, 132.0f);
    // The row has no layout group, so the button keeps its 680 units instead of being stretched to
    // the column. Its label starts empty and is passed on below.
    engine::Button& read = W::TextButton(readRow, "ReadButton", "", {680.0f, 132.0f}, W::Accent, [controllers] {
        if (controllers->view) {
            controllers->view->StartChapter();
        }
    });
    fields.readButtonGO = &read.gameObject();
    // TextButton names its text child Label; the result is used unchecked, so the name must stay
    // the same in both places.
    fields.readButtonText = read.gameObject().Find("Label")->GetComponent<engine::Text>();
    fields.readButtonText->SetFontSize(46.0f);

    engine::GameObject& about = engine::RectTransform::Create("About", content).gameObject();
    Column(about, {60.0f, 60.0f, 10.0f, 0.0f}, 18.0f);
    fields.descriptionText = &Paragraph(about, "Description", "", 36.0f, engine::Color(0.88f, 0.86f, 0.95f, 1.0f),
                                        HorizontalAlignment::Left);
    // A toggle is a line of text that is its own tap surface: Clickable turns on raycasts for the
    // label. The lambda holds about by reference, which works because it is called within this
    // function and not kept.
    const auto toggle = [&about](const char* name, const char* key, std::function<void()> onClick) {
        engine::GameObject& object = engine::RectTransform::Create(name, about).gameObject();
        W::Size(object, -1.0f, 56.0f);
        W::Label(object, W::Tr(key), 34.0f, W::Accent, FontStyle::Bold);
        W::Clickable(object, std::move(onClick));
        return &object;
    };
    fields.buttonOpen = toggle("ButtonOpen", "Читать полностью", [controllers] {
        if (controllers->page) {
            controllers->page->ReadAllHandler();
        }
    });
    fields.buttonClose = toggle("ButtonClose", "Свернуть", [controllers] {
        if (controllers->page) {
            controllers->page->CloseDescriptionHandler();
        }
    });

    engine::GameObject& tabs = engine::RectTransform::Create("SeasonTabs", content).gameObject();
    W::Size(tabs, -1.0f, 96.0f);
    Row(tabs, {SidePadding, SidePadding, 0.0f, 0.0f}, 12.0f);
    // Seasons are counted from 0 inside and from 1 on the screen: the first tab reads 1 and passes
    // 0 to SetChapters. A mark and its button are appended in the same pass, so one index fits
    // both lists.
    for (int season = 0; season < HomescreenScene::SeasonTabs; ++season) {
        engine::GameObject& tab = engine::RectTransform::Create(fmt::format("Season{0}", season), tabs).gameObject();
        W::Size(tab, 230.0f, 96.0f);
        W::Box(tab, engine::Color::Clear(), false);
        engine::GameObject& label =
            W::Place(tab, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 8.0f}, {0.0f, -16.0f})
                .gameObject();
        W::Label(label, fmt::format("{0} {1}", W::Tr("Сезон"), season + 1), 36.0f, W::Title, FontStyle::Bold,
                 HorizontalAlignment::Center);
        engine::GameObject& checkmark =
            W::Place(tab, "Checkmark", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {-40.0f, 8.0f})
                .gameObject();
        fields.seasonCheckmarks.push_back(&W::Checkmark(checkmark, HomeShapes::NotSelectedColor));
        fields.seasonButtons.push_back(&tab);
        W::Clickable(tab, [controllers, season] {
            if (controllers->page) {
                controllers->page->SetChapters(season);
            }
        });
    }

    engine::GameObject& chapters = engine::RectTransform::Create("Chapters", content).gameObject();
    Column(chapters, {SidePadding, SidePadding, 0.0f, 0.0f}, 24.0f);
    // The place stays empty here; cards come from the chapterCardPrefab function set below. The
    // characters, stats and facts work the same way.
    fields.chapterCardPlace = &chapters;

    engine::GameObject& cast = engine::RectTransform::Create("Characters", content).gameObject();
    Column(cast, {SidePadding, SidePadding, 20.0f, 0.0f}, 24.0f);
    SectionTitle(cast, "Title", W::Tr("Персонажи"));
    engine::GameObject& castGrid = engine::RectTransform::Create("Cards", cast).gameObject();
    engine::GridLayoutGroup& castLayout = castGrid.AddComponent<engine::GridLayoutGroup>();
    // Four columns need 4 × 230 + 3 × 26 = 998 of the 1000 units between the side paddings.
    castLayout.SetCellSize(HomeTemplates::CharacterCardSize);
    castLayout.SetSpacing({26.0f, 26.0f});
    castLayout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 4);
    fields.characterCardPlace = &castGrid;

    engine::GameObject& stats = engine::RectTransform::Create("Stats", content).gameObject();
    Column(stats, {SidePadding, SidePadding, 20.0f, 0.0f}, 24.0f);
    SectionTitle(stats, "Title", W::Tr("Характеристики"));
    engine::GameObject& statRow = engine::RectTransform::Create("Cards", stats).gameObject();
    Row(statRow, {}, 24.0f);
    fields.statCardBlock = &stats;
    fields.statCardPlace = &statRow;

    engine::GameObject& facts = engine::RectTransform::Create("Facts", content).gameObject();
    Column(facts, {SidePadding, SidePadding, 20.0f, 0.0f}, 24.0f);
    SectionTitle(facts, "Title", W::Tr("А знаешь ли ты?"));
    engine::GameObject& factList = engine::RectTransform::Create("Cards", facts).gameObject();
    Column(factList, {}, 20.0f);
    fields.doYouKnowCardPlace = &factList;

    // A new card is built on each call, under a parent that must not be null. The capture refers
    // to the library itself and not to the local name sprites, so the function stays usable after
    // this one returns, as long as the library lives.
    fields.chapterCardPrefab = [&sprites](engine::GameObject* parent) -> engine::GameObject& {
        return HomeTemplates::ChapterCard(*parent, sprites);
    };
    fields.characterCardPrefab = [&sprites](engine::GameObject* parent) -> engine::GameObject& {
        return HomeTemplates::CharacterCard(*parent, sprites);
    };
    fields.doYouKnowCardPrefab = [](engine::GameObject* parent) -> engine::GameObject& {
        return HomeTemplates::DoYouKnowCard(*parent);
    };
    fields.statCardPrefab = [&sprites](engine::GameObject* parent) -> engine::GameObject& {
        return HomeTemplates::StatCard(*parent, sprites);
    };
    return fields;
}

// A hidden full-screen pop-up: a shade that takes every tap and a panel that grows with its content.
struct PopUp {
    engine::GameObject* root;
    engine::GameObject* panel;
};

// A null title or message leaves that paragraph out. The caller adds its pictures and buttons to
// the panel afterwards, when the pop-up is already hidden.
PopUp MakePopUp(engine::GameObject& parent, const char* name, const char* title, const char* message) {
    engine::GameObject& shade = W::Fill(parent, name).gameObject();
    W::Box(shade, engine::Color(0.0f, 0.0f, 0.0f, 0.72f), false).SetRaycastTarget(true);
    // The width of 900 stays, and the 600 is a starting height that FitHeight replaces. With 60
    // units of padding at the sides the texts are 780 wide.
    engine::GameObject& panel =
        W::Place(shade, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900.0f, 600.0f}).gameObject();
    W::Box(panel, W::CardRaised);
    Column(panel, {60.0f, 60.0f, 60.0f, 60.0f}, 30.0f);
    W::FitHeight(panel);
    if (title) {
        Paragraph(panel, "Title", W::Tr(title), 52.0f, W::Title, HorizontalAlignment::Center, FontStyle::Bold);
    }
    if (message) {
        Paragraph(panel, "Message", W::Tr(message), 36.0f, W::Secondary, HorizontalAlignment::Center);
    }
    shade.SetActive(false);
    return {&shade, &panel};
}

// A picture of the book at the top of a pop-up's panel.
ContentImage& PopUpPicture(const PopUp& popUp, SpriteLibrary& sprites) {
    engine::GameObject& holder = engine::RectTransform::Create("Picture", *popUp.panel).gameObject();
    W::Size(holder, -1.0f, 420.0f);
    // Title and message are already in the panel, so the picture has to be moved to the front of
    // the column to stand above them.
    holder.SetSiblingIndex(0);
    // The 436-unit frame is centred in a holder of 420, so it reaches 8 units past the holder
    // above and below.
    engine::GameObject& frame =
        W::Place(holder, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {296.0f, 436.0f}).gameObject();
    W::Box(frame, engine::Color(1.0f, 1.0f, 1.0f, 0.16f));
    engine::GameObject& picture =
        W::Place(frame, "Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {280.0f, 420.0f}).gameObject();
    return W::Picture(picture, sprites);
}

engine::Button& PopUpButton(const PopUp& popUp, const char* name, const char* key, engine::Color color,
                            std::function<void()> onClick) {
    // The panel's column sets the width, so 0 is enough here; the layout size below keeps the
    // height at 120.
    engine::Button& button = W::TextButton(*popUp.panel, name, W::Tr(key), {0.0f, 120.0f}, color, std::move(onClick));
    W::Size(button.gameObject(), -1.0f, 120.0f);
    return button;
}

// While the pop-up is shown the back key presses its dismissing button; afterwards the book page's close
// button takes the back key again.
void BackKeyDismisses(const PopUp& popUp, engine::Button& dismiss, engine::GameObject* pageClose) {
    popUp.root->AddComponent<ApplicationCloseHandler>(&dismiss.gameObject(), pageClose);
}


std::function<void()> Closes(engine::GameObject& popUp) {
    return [target = engine::Ref<engine::GameObject>(&popUp)] {
        if (target) {
            target->SetActive(false);
        }
    };
}

// Made after the library and the page, so the pop-ups lie over both. They start hidden, and their
// roots go into the view controller's fields. A dismissing button is created as an argument of
// BackKeyDismisses, after the confirming one where there is one, and so stands below it.
void BuildPopUps(engine::GameObject& root, SpriteLibrary& sprites, const SharedControllers& controllers,
                 BookViewUI::Fields& fields, engine::GameObject* pageClose) {
    const PopUp zeroLamp =
        MakePopUp(root, "ZeroLampPopUp", "Нет ламп", "Чтобы начать историю заново, нужна лампа. Бесплатные лампы возвращаются со временем.");
    engine::GameObject& lampHolder = engine::RectTransform::Create("Lamp", *zeroLamp.panel).gameObject();
    W::Size(lampHolder, -1.0f, 180.0f);
    // Moves the lamp above the title and message that MakePopUp has added.
    lampHolder.SetSiblingIndex(0);
    W::Picture(W::Place(lampHolder, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {180.0f, 180.0f}).gameObject(),
               sprites, "IconLamp");
    BackKeyDismisses(
        zeroLamp, PopUpButton(zeroLamp, "OkButton", "Понятно", W::Accent, Closes(*zeroLamp.root)), pageClose);
    fields.zeroLampPopUp = zeroLamp.root;

    const PopUp plus18 = MakePopUp(root, "Plus18PopUp", nullptr,
                                   "В этой истории есть сцены для взрослых. Тебе уже исполнилось 18 лет?");
    engine::GameObject& badgeHolder = engine::RectTransform::Create("Badge", *plus18.panel).gameObject();
    W::Size(badgeHolder, -1.0f, 200.0f);
    badgeHolder.SetSiblingIndex(0);
    engine::GameObject& badge =
        W::Place(badgeHolder, "Circle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 200.0f}).gameObject();
    W::Pill(badge, W::Accent);
    W::Label(W::Fill(badge, "Label").gameObject(), "18+", 76.0f, W::Title, FontStyle::Bold, HorizontalAlignment::Center);
    // The confirming button just calls the view; unlike the cancelling one it does not hide the
    // pop-up here.
    PopUpButton(plus18, "ConfirmButton", "Да, мне есть 18", W::Accent, [controllers] {
        if (controllers->view) {
            controllers->view->Set18PlusAndPlay();
        }
    });
    BackKeyDismisses(plus18, PopUpButton(plus18, "CancelButton", "Отмена", W::Card, Closes(*plus18.root)),
                     pageClose);
    fields.plus18PopUp = plus18.root;

    const PopUp lastChapter =
        MakePopUp(root, "LastChapterPopUp", "Все главы прочитаны", "Новые главы этой истории уже в работе. Загляни позже!");
    fields.lastChapterImage = &PopUpPicture(lastChapter, sprites);
    BackKeyDismisses(lastChapter,
                     PopUpButton(lastChapter, "OkButton", "Понятно", W::Accent, Closes(*lastChapter.root)),
                     pageClose);
    fields.lastChapterPopUp = lastChapter.root;

    const PopUp restart =
        MakePopUp(root, "RestartPopUp", "Начать историю заново?", "Прогресс в этой книге будет сброшен.");
    fields.restartImage = &PopUpPicture(restart, sprites);
    PopUpButton(restart, "ConfirmButton", "Начать заново", W::Accent, [controllers] {
        if (controllers->view) {
            controllers->view->RestartPlaythrough();
        }
    });
    BackKeyDismisses(restart, PopUpButton(restart, "CancelButton", "Отмена", W::Card, Closes(*restart.root)),
                     pageClose);
    fields.restartPopUp = restart.root;

    // The loading picture covers the screen at the cover's proportions; its clear child takes every tap.
    engine::GameObject& loading =
        W::Place(root, "LoadingSceneImage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1280.0f, 1920.0f})
            .gameObject();
    // Keeping 2:3 at the full height of 1920 gives 1920 / 1.5 = 1280 units, so the picture reaches
    // 100 past a 1080-unit canvas on both sides. It is made last and so covers the pop-ups too
    // while it is active.
    fields.loadingSceneImage = &W::Picture(loading, sprites);
    W::Box(W::Fill(loading, "Blocker").gameObject(), engine::Color::Clear(), false).SetRaycastTarget(true);
    loading.SetActive(false);
}

void Build(const SceneServices& services) {
    // Without a network manager the screen is still built, with a catalogue of 0 books and an
    // error in the log. The size is read once, so the grid matches the catalogue as it was at this
    // moment.
    NetworkManager* manager = NetworkManager::NM();
    const std::size_t catalogueSize = manager ? manager->GetBookInfo().size() : 0;
    if (!manager) {
        engine::Log::Error("varmo - the home screen is built without a back end");
    }

    engine::Canvas& canvas = engine::Canvas::Create(std::string(HomescreenScene::Name));
    engine::GameObject& root = canvas.gameObject();
    if (!engine::EventSystem::Current()) {
        root.AddComponent<engine::EventSystem>();
    }
    // The shell of the home screen: the back key's router (made before the panels that register with it) and
    // the entry count of the rate-the-app flow.
    ApplicationClose::Create(root);
    EntryCounter::Create(root);
    W::Box(W::Fill(root, "Background").gameObject(), W::Background, false);
    // The reader's sound setting, applied each time the home screen opens (after the settings changed it too).
    AudioManager::Create(root);

    // Still empty here: the handlers made below take copies of the pointer and see the controllers
    // as soon as they are assigned at the end.
    auto controllers = std::make_shared<Controllers>();
    HomeParts home;
    BuildHome(root, services, catalogueSize, controllers, home);
    engine::GameObject* pageObject = nullptr;
    BookDetailedPanel::Fields pageFields = BuildBookPage(root, services, controllers, home, pageObject);
    BookViewUI::Fields viewFields;
    // Copied before pageFields is moved into the panel, after which its members can no longer be
    // relied on.
    viewFields.storyTransform = pageFields.groupUpdater;
    viewFields.detailedScroll = pageFields.detailedScroll;
    BuildPopUps(root, services.sprites, controllers, viewFields, home.pageClose);

    // Hidden before the panel is added, so the panel starts out on an inactive object and the
    // library is what shows first.
    pageObject->SetActive(false);
    controllers->page = &pageObject->AddComponent<BookDetailedPanel>(std::move(pageFields));
    // The controllers are made in the order they depend on each other: the view gets the page, and
    // the spawner gets the view.
    viewFields.bookDetailedPanel = controllers->page;
    controllers->view = &root.AddComponent<BookViewUI>(std::move(viewFields));
    home.spawner.bookViewUI = controllers->view;
    controllers->spawner = &root.AddComponent<BookSpawner>(std::move(home.spawner));
}

} // namespace

void HomescreenScene::Register(engine::SceneManager& scenes, const SceneServices& services) {
    // services is copied into the loader, because the loader runs after Register has returned. The
    // sprite library it refers to must still be alive whenever the scene is loaded.
    scenes.Register(std::string(Name), [services](engine::Scene&) { Build(services); });
}

} // namespace varmo

#include "systempagesfixture.h"

#include "support/referenceimage.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/groupinstrumentmodel.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/instrumentgroup/instrumentgroupfactory.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/mainboard.h"
#include "instrument/buttonsconfig.h"
#include "instrument/infoinstrument.h"
#include "instrument/instrument.h"
#include "menu/cursorbuttons.h"
#include "menu/infoinstrumentsource.h"
#include "menu/instrumentpreviewarea.h"
#include "menu/viewmenu.h"
#include "menubase/action.h"
#include "menubase/instrumenticonlist.h"
#include "view/linuxfbdev.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <climits>

namespace {

using Texts = std::vector<std::string>;

struct Geometry
{
    bool visible;
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Geometry &other) const
    {
        return visible == other.visible && x == other.x && y == other.y && width == other.width
               && height == other.height;
    }
};

std::ostream &operator<<(std::ostream &stream, const Geometry &g)
{
    return stream << (g.visible ? "shown " : "hidden ") << g.x << "," << g.y << " " << g.width << "x" << g.height;
}

Geometry geometry(const InstrumentBase *object)
{
    return Geometry{object->Visible.value, object->RasterX0.value, object->RasterY0.value, object->RasterWidth.value,
                    object->RasterHeight.value};
}

void place(InstrumentBase *object, const Geometry &g)
{
    object->Visible.value = g.visible;
    object->RasterX0.value = g.x;
    object->RasterY0.value = g.y;
    object->RasterWidth.value = g.width;
    object->RasterHeight.value = g.height;
}

// The application's information box, a real one without a group.
class InfoBox : public InfoInstrumentSource
{
public:
    InstrumentBase *infoInstrument() const override { return m_box.get(); }
    std::unique_ptr<InfoInstrument> m_box;
};

// The system pages on a unit whose stored preset "MIX" holds a non-audio
// group with a time-code reader (no orientation, offered in debug mode) and a global keyboard
// (horizontal or vertical) with its key panel, and an empty second group.
// The real group and instrument model builds and reloads them; the bench
// paints the menu in its frames, as the preview needs.
class ViewMenuTest : public SystemPagesFixture
{
protected:
    void SetUp() override
    {
        SystemPagesFixture::SetUp();
        GroupInstruments::install(&groupInstrumentModel);
        GroupInstrumentFactory::install(&groupInstrumentModel);
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        PresetGroupFactory::install(&m_groupFactory);
        m_bench.createBackBuffer(480, 272);
        writeIcons();
        // The time-code reader is a class of the debug mode.
        globalConfig.AppDebug.value = true;

        auto *group = new NonAudioGroup;
        Instrument *reader = group->createInstrument(QStringLiteral("TimecodeReaderInstrument"));
        Instrument *keyboard = group->createInstrument(QStringLiteral("GlobalKeyboardInstrument"));
        ASSERT_TRUE(reader && keyboard);
        group->addInstrument(reader);
        group->addInstrument(keyboard);
        keyboard->getAllActions().front()->m_buttonEnabled.value = true;
        place(reader, {true, 0, 0, 8, 5});
        place(keyboard, {false, 0, 0, 0, 0});
        place(keyboard->getButtonsConfig(), {false, 20, 10, 3, 3});
        configManager.addInstrumentGroup(group);
        // A preset holds one non-audio group at most: the empty one is audio,
        // on an input of the board, as a preset that loads needs.
        boardControllerInstance.clear();
        boardControllerInstance.init();
        auto *empty = new AudioGroup;
        empty->setDomain(boardControllerInstance.getDomainByName(QStringLiteral("digital")));
        empty->setChannelMode(channelModeRegistry().getChannelModeByName(QStringLiteral("stereo")));
        configManager.addInstrumentGroup(empty);
        configManager.save(QStringLiteral("MIX"));
    }

    void TearDown() override
    {
        SystemPagesFixture::TearDown();
        configManager.deleteInstrumentGroups();
        boardControllerInstance.clear();
        InfoInstrumentSource::install(nullptr);
        PresetGroupFactory::install(nullptr);
        InstrumentGroupQueries::install(nullptr);
        GroupInstrumentFactory::install(nullptr);
        GroupInstruments::install(nullptr);
    }

    // Plain coloured pictures in app/icons, where the icon names lead.
    void writeIcons()
    {
        QDir().mkpath(m_device->qpath("app/icons"));
        const struct
        {
            const char *name;
            QColor color;
        } icons[] = {{"TimecodeReaderInstrument", QColor(60, 140, 220)},
                     {"GlobalKeyboardInstrument_hor", QColor(60, 200, 80)},
                     {"GlobalKeyboardInstrument_ver", QColor(230, 200, 40)},
                     {"GlobalKeyboardInstrumentButton_hor", QColor(200, 90, 200)},
                     {"GlobalKeyboardInstrumentButton_ver", QColor(200, 90, 200)},
                     {"InfoInstrument", QColor(235, 235, 235)}};
        for (const auto &icon : icons) {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(icon.color);
            image.save(m_device->qpath(std::string("app/icons/") + icon.name + ".png"));
        }
    }

    void openViewEditor()
    {
        openMainMenu();
        tap("Edit Current View");
        runFrames(2);
    }

    static Instrument *instrument(int index)
    {
        auto *group = dynamic_cast<InstrumentGroup *>(configManager.instrumentGroups().front());
        return group->getInstruments().at(index);
    }
    static Instrument *reader() { return instrument(0); }
    static Instrument *keyboard() { return instrument(1); }

    ViewMenu *page() const { return dynamic_cast<ViewMenu *>(activePage()); }
    InstrumentPreviewArea *preview() const { return page()->previewArea(); }
    CursorButtons *pad(int index) const { return findWidgets<CursorButtons>(menuFrame).at(index); }
    CursorButtons *positionPad() const { return pad(0); }
    CursorButtons *sizePad() const { return pad(1); }
    void press(CursorButton *key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            tapWidget(key);
    }

    // A touch on the middle of a raster cell of the preview.
    void touchCell(int column, int row)
    {
        InstrumentPreviewArea *area = preview();
        const int x = area->getScreenX0() + area->m_left + (2 * column + 1) * area->m_previewWidth / 64;
        const int y = area->getScreenY0() + area->m_top + (2 * row + 1) * area->m_previewHeight / 36;
        m_bench.postMousePressed(x, y);
        runFrames(1);
        m_bench.postMouseReleased(x, y);
        runFrames(6);
    }

    // The icons offered for adding, as the key panel or the instrument.
    std::vector<ClickableInstrumentIcon *> icons() const
    {
        return findWidgets<ClickableInstrumentIcon>(activePage()->m_mainList);
    }

    InstrumentGroupFactory m_groupFactory;
    InfoBox m_info;
};

} // namespace

TEST_F(ViewMenuTest, MovedAndResizedOnTheRasterTheGeometryIsSavedWithThePreset)
{
    openViewEditor();
    EXPECT_EQ(title(), "View");
    EXPECT_EQ(localToolbar(), Texts{}) << "nothing selected";
    // The reloaded preset: the keyboard and its key panel are hidden.
    ASSERT_EQ(icons().size(), 2u);
    EXPECT_EQ(findWidgets<InstrumentIconList>(activePage()->m_mainList).size(), 1u) << "the empty group has no list";

    touchCell(2, 1);
    EXPECT_EQ(page()->m_selected, reader());
    EXPECT_EQ(localToolbar(), Texts{"Remove\nSelected"}) << "the reader cannot be rotated";
    press(positionPad()->m_right, 3);
    press(positionPad()->m_down, 2);
    press(sizePad()->m_right, 2);
    press(sizePad()->m_down);
    EXPECT_EQ(geometry(reader()), (Geometry{true, 3, 2, 10, 6}));
    EXPECT_EQ(mainButtons(), (Texts{"Save", "Back", "Cancel", "Help"}));

    tap("Save");
    EXPECT_EQ(m_host.m_log.back(), "screen") << "Save closes the menu";
    configManager.load(QStringLiteral("MIX"));
    EXPECT_EQ(geometry(reader()), (Geometry{true, 3, 2, 10, 6})) << "read back from the preset file";
    EXPECT_EQ(geometry(keyboard()), (Geometry{false, 0, 0, 0, 0}));
}

TEST_F(ViewMenuTest, ThePresetEditorsViewButtonOpensTheEditorAndBackKeepsTheEdits)
{
    openMainMenu();
    tap("Edit Current Preset");
    tap("View");
    EXPECT_EQ(title(), "View");
    touchCell(0, 0);
    press(positionPad()->m_right);
    tap("Back");
    EXPECT_EQ(title(), "Preset");
    EXPECT_EQ(reader()->RasterX0.value, 1) << "the live object keeps the move";
    EXPECT_TRUE(reader()->m_previewImage.isNull()) << "the page released its scaled icons";
}

TEST_F(ViewMenuTest, StepsBeyondTheEdgeAndBelowTheMinimumChangeNothing)
{
    openViewEditor();
    touchCell(0, 0);
    const int minWidth = reader()->getMinRasterWidth();
    const int minHeight = reader()->getMinRasterHeight();
    const struct
    {
        Geometry before;
        bool resize;
        CursorButton::Direction direction;
        Geometry after;
    } cases[] = {
        {{true, 0, 0, 8, 5}, false, CursorButton::Left, {true, 0, 0, 8, 5}},
        {{true, 0, 0, 8, 5}, false, CursorButton::Up, {true, 0, 0, 8, 5}},
        {{true, 24, 13, 8, 5}, false, CursorButton::Right, {true, 24, 13, 8, 5}},
        {{true, 24, 13, 8, 5}, false, CursorButton::Down, {true, 24, 13, 8, 5}},
        {{true, 5, 5, minWidth, minHeight}, true, CursorButton::Left, {true, 5, 5, minWidth, minHeight}},
        {{true, 5, 5, minWidth, minHeight}, true, CursorButton::Up, {true, 5, 5, minWidth, minHeight}},
        // Growing at the right or bottom edge pushes the object back in.
        {{true, 24, 13, 8, 5}, true, CursorButton::Right, {true, 23, 13, 9, 5}},
        {{true, 24, 13, 8, 5}, true, CursorButton::Down, {true, 24, 12, 8, 6}},
        // ... until it reaches column or row 0.
        {{true, 0, 0, 32, 18}, true, CursorButton::Right, {true, 0, 0, 32, 18}},
        {{true, 0, 0, 32, 18}, true, CursorButton::Down, {true, 0, 0, 32, 18}},
        // A preset's numbers outside the raster: moves are refused, a resize
        // brings the object back inside.
        {{true, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, false, CursorButton::Right,
         {true, INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
        {{true, INT_MAX, -7, INT_MAX, 4}, true, CursorButton::Right, {true, 0, 0, 32, 5}},
    };
    for (const auto &c : cases) {
        place(reader(), c.before);
        CursorButtons *keys = c.resize ? sizePad() : positionPad();
        CursorButton *const byDirection[] = {keys->m_up, keys->m_down, keys->m_left, keys->m_right};
        press(byDirection[c.direction]);
        EXPECT_EQ(geometry(reader()), c.after) << c.before << (c.resize ? " resized " : " moved ") << c.direction;
    }
}

TEST_F(ViewMenuTest, AHeldPadKeyRepeats)
{
    openViewEditor();
    touchCell(0, 0);
    CursorButton *right = positionPad()->m_right;
    const int x = right->getScreenX0() + 2;
    const int y = right->getScreenY0() + 2;
    m_bench.postMousePressed(x, y);
    runFrames(60);
    m_bench.postMouseReleased(x, y);
    runFrames(6);
    EXPECT_GE(reader()->RasterX0.value, 3) << "one step at the press and more while held";
}

TEST_F(ViewMenuTest, OverlappingObjectsHideBackAndSaveUntilMovedApart)
{
    openViewEditor();
    // Shown beside the reader, then moved one column onto its last one.
    place(keyboard(), {false, 7, 4, 4, 3});
    tapWidget(icons().front());
    runFrames(3);
    EXPECT_EQ(geometry(keyboard()), (Geometry{true, 8, 0, 4, 3}));
    EXPECT_EQ(page()->m_selected, keyboard());
    EXPECT_FALSE(page()->m_overlapping);
    press(positionPad()->m_left);
    EXPECT_EQ(localToolbar(), (Texts{"Remove\nSelected", "Rotate\nSelected"}));
    EXPECT_TRUE(page()->m_overlapping);
    EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"}));

    press(positionPad()->m_right);
    EXPECT_EQ(mainButtons(), (Texts{"Save", "Back", "Cancel", "Help"})) << "back with the first paint without overlap";
    EXPECT_FALSE(page()->m_overlapping);
}

// An object shown again keeps its stored cells while they are free; one that
// would land on a shown object goes to the first free cells of its size, row
// by row from the top left, and stays crossed out only where nothing is free.
TEST_F(ViewMenuTest, AnObjectShownOnAnotherGoesToTheFirstFreeCellsOfItsSize)
{
    openViewEditor();
    const struct
    {
        Geometry reader;
        Geometry stored;
        Geometry shown;
        bool overlapping;
    } cases[] = {
        {{true, 0, 0, 8, 5}, {false, 2, 2, 4, 3}, {true, 8, 0, 4, 3}, false},
        {{true, 0, 0, 8, 5}, {false, 20, 10, 4, 3}, {true, 20, 10, 4, 3}, false},
        {{true, 0, 0, 30, 5}, {false, 29, 0, 3, 3}, {true, 0, 5, 3, 3}, false},
        {{true, 0, 0, 32, 16}, {false, 2, 2, 4, 3}, {true, 2, 2, 4, 3}, true},
    };
    for (const auto &c : cases) {
        place(reader(), c.reader);
        place(keyboard(), c.stored);
        page()->onAddInstrument(keyboard());
        runFrames(3);
        EXPECT_EQ(geometry(keyboard()), c.shown) << c.stored;
        EXPECT_EQ(page()->m_overlapping, c.overlapping) << c.stored;
    }
}

TEST_F(ViewMenuTest, RotatingSwapsTheSizeAndFitsItIntoTheRaster)
{
    openViewEditor();
    ButtonsConfig *panel = keyboard()->getButtonsConfig();
    tapWidget(icons().back());
    runFrames(3);
    ASSERT_EQ(page()->m_selected, panel);
    // A panel of 30 x 30 pixels needs 4 x 4 cells wherever it lies (the
    // last column is 14 pixels wide, the rows after the first 15 high): the
    // 2 x 6 panel at the right edge becomes 6 x 4, moved left into the
    // raster.
    ASSERT_EQ(panel->getMinRasterWidth(), 4);
    ASSERT_EQ(panel->getMinRasterHeight(), 4);
    place(panel, {true, 30, 12, 2, 6});
    const int orientation = panel->getOrientation();
    tap("Rotate\nSelected");
    EXPECT_NE(panel->getOrientation(), orientation);
    EXPECT_EQ(geometry(panel), (Geometry{true, 26, 12, 6, 4}));
    tap("Rotate\nSelected");
    EXPECT_EQ(panel->getOrientation(), orientation);
    EXPECT_EQ(geometry(panel), (Geometry{true, 26, 12, 4, 6})) << "the minimum width holds";
}

TEST_F(ViewMenuTest, AddingGivesTheDefaultSizeAndRemovingKeepsThePlace)
{
    openViewEditor();
    Instrument *object = keyboard();
    place(object, {false, 30, 2, 0, 0});
    tapWidget(icons().front());
    runFrames(3);
    const Geometry added = geometry(object);
    EXPECT_EQ(added.width, object->getDefaultRasterWidth());
    EXPECT_EQ(added.height, object->getDefaultRasterHeight());
    EXPECT_EQ(added.x + added.width, 32) << "moved in so that it ends inside the raster";
    EXPECT_EQ(added.y, 2);

    tap("Remove\nSelected");
    EXPECT_FALSE(object->Visible.value);
    EXPECT_EQ(page()->m_selected, nullptr);
    EXPECT_EQ(localToolbar(), Texts{});
    tapWidget(icons().front());
    runFrames(3);
    EXPECT_EQ(geometry(object), added) << "place and size were kept";
}

TEST_F(ViewMenuTest, TheInfoBoxIsDrawnButNeverSelectedNorOverlapping)
{
    m_info.m_box = std::make_unique<InfoInstrument>(nullptr);
    place(m_info.m_box.get(), {false, 20, 10, 12, 8});
    InfoInstrumentSource::install(&m_info);
    openViewEditor();
    EXPECT_TRUE(m_info.m_box->Visible.value) << "shown at its place";
    touchCell(25, 12);
    EXPECT_EQ(page()->m_selected, nullptr) << "not selectable";
    touchCell(1, 1);
    touchCell(22, 11);
    EXPECT_EQ(page()->m_selected, reader());
    EXPECT_EQ(geometry(reader()), (Geometry{true, 22, 11, 8, 5})) << "moved there";
    EXPECT_FALSE(page()->m_overlapping);
    touchCell(27, 15);
    EXPECT_EQ(geometry(reader()), (Geometry{true, 22, 11, 8, 5})) << "does not fit from that cell";
}

// On a mainboard where a touch pops the bars up (6) only the permanent mode
// keeps them; on the standard (0) and SDI (7) mainboards they stay up in
// every mode.
TEST_F(ViewMenuTest, ThePreviewLeavesOutThePermanentControlBar)
{
    const struct
    {
        int mainboard;
        ControlbarMode mode;
        int height;
    } cases[] = {{6, ControlbarModePermanent, appHeight - 60}, {6, ControlbarModeTemp, appHeight},
                 {6, ControlbarModeTouchOff, appHeight},       {0, ControlbarModeTemp, appHeight - 60},
                 {7, ControlbarModeTouchOff, appHeight - 60}};
    const int mainboard = mainboardType;
    for (const auto &c : cases) {
        mainboardType = c.mainboard;
        globalConfig.ControlbarMode.setValue(c.mode);
        int width = 0;
        int height = 0;
        InstrumentPreviewArea::screenSize(width, height);
        EXPECT_EQ(width, appWidth);
        EXPECT_EQ(height, c.height) << "mainboard " << c.mainboard << ", mode " << c.mode;
    }
    mainboardType = mainboard;
}

TEST_F(ViewMenuTest, Picture)
{
    place(keyboard(), {true, 10, 6, 6, 4});
    configManager.save();
    openViewEditor();
    touchCell(12, 7);
    press(positionPad()->m_left, 5);
    QImage image(480, 272, QImage::Format_RGB16);
    image.fill(Qt::black);
    QPainter painter(&image);
    menuFrame->paintRecursive(&painter);
    painter.end();
    EXPECT_TRUE(matchesReference(image, std::string(TEST_SOURCE_DIR) + "/tests/menu/reference/viewmenu.png"));
}

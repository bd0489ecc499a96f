/*
 * Tests InstrumentIconList, which shows a label and a grid of clickable icons, one per IconObject
 * and five per row. IconEntry is a minimal IconObject that supplies a file name and a key-panel
 * flag. ClickLog records the object each click hands to it. SetUp writes one 8 x 8 picture that
 * every entry uses. The list helper builds the list, gives it its own layout height and runs
 * layout before the tests inspect the widget tree.
 */
#include "menufixture.h"

#include "menubase/iconobject.h"
#include "menubase/instrumenticonlist.h"
#include "menubase/spacer.h"
#include "support/tempfolder.h"

#include <QImage>

#include <memory>

namespace {

// An object with an icon, as the list sees it.
class IconEntry : public IconObject
{
public:
    IconEntry(QString file, bool keyPanel) : m_file(std::move(file)), m_keyPanel(keyPanel) {}
    QString getIconFilename() const override { return m_file; }
    bool isKeyPanel() const override { return m_keyPanel; }

    QString m_file;
    bool m_keyPanel;
};

class ClickLog : public IconClickEvent
{
public:
    // The list sets m_instrument before it calls process, so the log holds the objects that were
    // clicked, in order.
    void process() override { m_clicked.push_back(m_instrument); }
    std::vector<IconObject *> m_clicked;
};

class InstrumentIconListTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The 8 x 8 source is scaled to the 17 x 17 icon size, as the first test checks.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        m_icon = QString::fromStdString(m_folder.path("icon.png"));
        picture.save(m_icon, "PNG");
    }

    // entries owns the objects, and the list gets only raw pointers, so the vector must outlive
    // the list. Entries are appended, so one vector can serve several calls. The entry at index 1
    // of each batch is the key panel.
    InstrumentIconList *list(int count, std::vector<std::unique_ptr<IconEntry>> &entries)
    {
        std::vector<IconObject *> objects;
        for (int i = 0; i < count; ++i) {
            entries.push_back(std::make_unique<IconEntry>(m_icon, i == 1));
            objects.push_back(entries.back().get());
        }
        auto *l = new InstrumentIconList(m_root, "Instruments", objects, Qt::black, m_click);
        // The height comes from the list's own getLayoutHeight, so the rows get exactly their
        // natural height.
        l->setBounds(0, 0, 400, l->getLayoutHeight());
        m_root->doLayout();
        return l;
    }

    TempFolder m_folder;
    QString m_icon;
    std::shared_ptr<ClickLog> m_click = std::make_shared<ClickLog>();
};

} // namespace

TEST_F(InstrumentIconListTest, SevenObjectsMakeTwoRowsOfEquallyWideIcons)
{
    std::vector<std::unique_ptr<IconEntry>> entries;
    InstrumentIconList *l = list(7, entries);
    // Two 17-pixel rows with a 4-pixel gap, plus the label's 2 border pixels, give 40. The icon
    // group is 234 wide, so five cells and four 4-pixel gaps share 218 pixels: 44, 44, 44, 43, 43.
    // The short second row is padded with spacers so its columns line up with the first row.
    EXPECT_EQ(l->getLayoutHeight(), 2 * 17 + 4 + 2);
    EXPECT_EQ(dumpWidgetTree(l),
              "InstrumentIconList 0,0 400x40 \"Instruments\"\n"
              "  ExpandingSpacer 1,1 160x38\n"
              "  Group 165,1 234x38\n"
              "    Group 0,0 234x17\n"
              "      ClickableInstrumentIcon 0,0 44x17\n"
              "      ClickableInstrumentIcon 48,0 44x17\n"
              "      ClickableInstrumentIcon 96,0 44x17\n"
              "      ClickableInstrumentIcon 144,0 43x17\n"
              "      ClickableInstrumentIcon 191,0 43x17\n"
              "    Group 0,21 234x17\n"
              "      ClickableInstrumentIcon 0,0 44x17\n"
              "      ClickableInstrumentIcon 48,0 44x17\n"
              "      ExpandingSpacer 96,0 44x17\n"
              "      ExpandingSpacer 144,0 43x17\n"
              "      ExpandingSpacer 191,0 43x17\n");
    // m_children[1] is the icon group, its [0] the first row, and that row's [1] the second icon,
    // which belongs to the key-panel entry.
    auto *second = static_cast<ClickableInstrumentIcon *>(l->m_children[1]->m_children[0]->m_children[1]);
    EXPECT_TRUE(second->m_dashedFrame) << "the key panel";
    EXPECT_FALSE(static_cast<Image *>(l->m_children[1]->m_children[0]->m_children[0])->m_dashedFrame);
    // The picture stays at 17 x 17 even though its cell is 44 wide.
    EXPECT_EQ(second->m_image.size(), QSize(17, 17));
}

TEST_F(InstrumentIconListTest, FiveObjectsFillOneRowAndNoneKeepsOneRowHeight)
{
    std::vector<std::unique_ptr<IconEntry>> entries;
    InstrumentIconList *five = list(5, entries);
    EXPECT_EQ(five->m_children[1]->m_children.size(), 1u);
    EXPECT_EQ(five->m_children[1]->m_children[0]->m_children.size(), 5u);
    // With no objects the grid holds a single VerticalSpacer, so the list keeps one row's height:
    // 17 + 2 = 19.
    InstrumentIconList *none = list(0, entries);
    EXPECT_EQ(none->getLayoutHeight(), 17 + 2);
    ASSERT_EQ(none->m_children[1]->m_children.size(), 1u);
    EXPECT_NE(dynamic_cast<VerticalSpacer *>(none->m_children[1]->m_children[0]), nullptr);
}

TEST_F(InstrumentIconListTest, ATouchInAnIconsCellRunsTheEventAtOnceWithItsObject)
{
    std::vector<std::unique_ptr<IconEntry>> entries;
    InstrumentIconList *l = list(3, entries);
    Widget *cell = l->m_children[1]->m_children[0]->m_children[2];
    // Right of the 17-pixel picture, still inside the cell.
    m_bench.postMousePressed(cell->getScreenX0() + 30, cell->getScreenY0() + 5);
    runFrames(1);
    // One frame is enough: the click event runs during the touch, unlike a MenuButton's queued
    // press.
    ASSERT_EQ(m_click->m_clicked.size(), 1u) << "run within the touch, not queued";
    EXPECT_EQ(m_click->m_clicked[0], entries[2].get());
}

TEST_F(InstrumentIconListTest, AMissingIconLeavesAnEmptyCellThatStillReacts)
{
    IconEntry missing(QString::fromStdString(m_folder.path("gone.png")), false);
    testing::internal::CaptureStdout();
    // Constructing the list loads the icon at once, so the missing file is reported before layout
    // runs.
    auto *l = new InstrumentIconList(m_root, "Add", {&missing}, Qt::transparent, m_click);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("---- file not found: "), std::string::npos);
    l->setBounds(0, 0, 400, l->getLayoutHeight());
    m_root->doLayout();
    Widget *cell = l->m_children[1]->m_children[0]->m_children[0];
    EXPECT_TRUE(static_cast<Image *>(cell)->m_image.isNull());
    // Calling mousePressed directly returns true: the empty cell still handles the touch and runs
    // the event.
    EXPECT_TRUE(cell->mousePressed(cell->getScreenX0() + 2, cell->getScreenY0() + 2));
    EXPECT_EQ(m_click->m_clicked.size(), 1u);
}

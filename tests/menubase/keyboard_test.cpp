/*
 * Tests the on-screen Keyboard: text typed into its TextField up to a maximum length, the key
 * layouts chosen by a number, the pressed-key look, the cursor's blink timer and deleting a
 * keyboard while that timer is due, and also decimalTextToInt. The keyboard helper places a
 * keyboard at 0,100 sized 480 x 172 and attaches a RecordText, so every text the field reports
 * lands in m_log. findKey searches the widget tree depth first for a Key with a given label.
 */
#include "menufixture.h"

#include "menubase/key.h"
#include "menubase/keyboard.h"
#include "menubase/textfield.h"
#include "menubase/timerlist.h"

#include <climits>

namespace {

class KeyboardTest : public MenuFixture
{
protected:
    // Records every text the field reports.
    class RecordText : public TextChangeEvent
    {
    public:
        // The event keeps a reference to the fixture's m_log, so it must not outlive the fixture.
        explicit RecordText(std::vector<std::string> &log) : m_log(log) {}
        void process() override { m_log.push_back(m_text.toStdString()); }
        std::vector<std::string> &m_log;
    };

    Keyboard *keyboard(int layoutType, int maxLength = 15, const QString &text = QString())
    {
        auto *k = new Keyboard(m_root, text, maxLength, layoutType);
        k->setBounds(0, 100, 480, 172);
        k->setTextChangeEvent(new RecordText(m_log));
        m_root->doLayout();
        return k;
    }

    // The key with the label, or null.
    static Key *findKey(Widget *root, const QString &label)
    {
        // The widget itself is checked before its children, and the first match found depth first
        // is returned.
        if (auto *key = dynamic_cast<Key *>(root); key && key->m_label == label)
            return key;
        for (Widget *child : root->m_children) {
            if (Key *key = findKey(child, label))
                return key;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(KeyboardTest, TypingAppendsUpToTheMaximumAndReportsEveryKey)
{
    // The maximum length is 4, so the fifth digit is dropped, yet the field still reports, which
    // logs "1234" twice.
    Keyboard *k = keyboard(3, 4);
    for (const char *digit : {"1", "2", "3", "4", "5"})
        tapWidget(findKey(k, digit));
    EXPECT_EQ(k->m_textField->m_text, "1234");
    EXPECT_EQ(m_log, (std::vector<std::string>{"1", "12", "123", "1234", "1234"}));
    m_log.clear();
    TextField *field = k->m_textField;
    field->m_text.clear();
    // Backspace on empty text, codes 31 and 256, and Return all return true and leave the text
    // empty, but each one still triggers a report.
    for (int code : {int(Qt::Key_Backspace), 31, 256, int(Qt::Key_Return)})
        EXPECT_TRUE(field->keyPressed(code));
    EXPECT_EQ(field->m_text, "");
    EXPECT_EQ(m_log.size(), 4u) << "ignored codes are still reported";
    // Code 0xE9 is appended as a single Latin-1 character rather than being ignored.
    field->keyPressed(0xE9);
    EXPECT_EQ(field->m_text, QString::fromUtf8("\xC3\xA9")) << "Latin-1";
}

TEST_F(KeyboardTest, ThePressedLookLastsUntilTheNextReleaseAnywhere)
{
    Keyboard *k = keyboard(0);
    Key *q = findKey(k, "Q");
    // touchWidget does not release, so the key stays pressed and the character is sent on
    // touch-down.
    touchWidget(q);
    EXPECT_TRUE(q->m_pressed);
    EXPECT_EQ(k->m_textField->m_text, "Q") << "sent on touch-down";
    // A release at 5,5, far from the key, still clears its pressed look.
    release(5, 5);
    EXPECT_FALSE(q->m_pressed);
}

TEST_F(KeyboardTest, LayoutsAndTheirRows)
{
    Keyboard *numeric = keyboard(3);
    // Layout 3 puts the field and a backspace key in the first row. The usable width is 468 (480
    // less 6 on each side), so three keys with two 4-pixel gaps share 460: 154, 153, 153, with the
    // remainder going to the first. The last row's two empty groups keep the column widths.
    EXPECT_EQ(dumpWidgetTree(numeric),
              "Keyboard 0,100 480x172\n"
              "  Group 6,6 468x17\n"
              "    TextField 0,0 372x17 \"\"\n"
              "    Key 376,0 92x17 \"<-\"\n"
              "  Group 6,27 468x17\n"
              "    Key 0,0 154x17 \"7\"\n"
              "    Key 158,0 153x17 \"8\"\n"
              "    Key 315,0 153x17 \"9\"\n"
              "  Group 6,48 468x17\n"
              "    Key 0,0 154x17 \"4\"\n"
              "    Key 158,0 153x17 \"5\"\n"
              "    Key 315,0 153x17 \"6\"\n"
              "  Group 6,69 468x17\n"
              "    Key 0,0 154x17 \"1\"\n"
              "    Key 158,0 153x17 \"2\"\n"
              "    Key 315,0 153x17 \"3\"\n"
              "  Group 6,90 468x17\n"
              "    Key 0,0 154x17 \"0\"\n"
              "    Group 158,0 153x17\n"
              "    Group 315,0 153x17\n");
    // A touch on a gap does nothing.
    tap(numeric->getScreenX0() + 6 + 200, numeric->getScreenY0() + 95);
    EXPECT_EQ(numeric->m_textField->m_text, "");
    delete numeric;
    m_log.clear();

    Keyboard *full = keyboard(0);
    // An unknown layout number such as 7 falls back to layout 0's rows, as the next check shows.
    Keyboard *fallback = keyboard(7);
    // Row 0, the field row, is skipped. Cells that are not keys, such as the empty groups, are
    // shown as "?".
    auto labels = [](Keyboard *k) {
        std::string text;
        for (size_t row = 1; row < k->m_children.size(); ++row) {
            for (Widget *cell : k->m_children[row]->m_children) {
                auto *key = dynamic_cast<Key *>(cell);
                text += key ? key->m_label.toStdString() : "?";
            }
            text += "|";
        }
        return text;
    };
    EXPECT_EQ(labels(full), "1234567890|QWERTYUIOP|ASDFGHJKL/|ZXCVBNM,.:|<> -+|");
    EXPECT_EQ(labels(fallback), labels(full));
    Keyboard *plain = keyboard(1);
    EXPECT_EQ(labels(plain), "1234567890|QWERTYUIOP|ASDFGHJKL?|ZXCVBNM.-+|?? ??|");
    Keyboard *pad = keyboard(2);
    EXPECT_EQ(labels(pad), "789|456|123|0.?|");
    // The space key is six keys wide.
    Widget *lastRow = full->m_children.back();
    // In layout 0 the third key of the last row is the space key, and its width must come within 6
    // pixels of six ordinary keys.
    EXPECT_NEAR(lastRow->m_children[2]->m_width, 6 * lastRow->m_children[0]->m_width, 6);
}

TEST_F(KeyboardTest, TheCursorBlinksEverySecondFromTheFieldsCreation)
{
    Keyboard *k = keyboard(0);
    TextField *field = k->m_textField;
    // The cursor is visible from creation and still visible after 59 frames. By frame 61 it has
    // turned off, and by frame 121 it is on again.
    EXPECT_TRUE(field->m_cursorVisible);
    runFrames(59);
    EXPECT_TRUE(field->m_cursorVisible);
    runFrames(2);
    EXPECT_FALSE(field->m_cursorVisible);
    runFrames(60);
    EXPECT_TRUE(field->m_cursorVisible);
}

TEST_F(KeyboardTest, AFieldDeletedWhileItsTimerIsDueIsNeverCalledBack)
{
    Keyboard *k = keyboard(0);
    runFrames(59);
    // The timer count is taken one frame before the cursor timer falls due. The event then deletes
    // the keyboard in that very frame.
    const size_t timers = m_bench.timers().count();
    // Deleted by an event in the frame its timer falls due.
    struct DeleteEvent : Event
    {
        explicit DeleteEvent(Widget *w) : m_widget(w) {}
        void process() override { delete m_widget; }
        Widget *m_widget;
    };
    m_bench.postEvent(std::make_shared<DeleteEvent>(k));
    runFrames(3);
    // Exactly one timer fewer afterwards: deleting the field removed its timer, so it is never
    // called back.
    EXPECT_EQ(m_bench.timers().count(), timers - 1);
}

TEST(DecimalTextTest, ReadsLeadingDigitsAndSaturatesToTheIntRange)
{
    // The cases show that leading spaces and a sign are accepted and reading stops at the first
    // non-digit. Input with no digits gives 0, and values past the int range saturate at INT_MAX
    // or INT_MIN.
    const struct
    {
        const char *text;
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"  42dB", 42},
        {"+7", 7},
        {"-13.5", -13},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
        {"0012", 12},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decimalTextToInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

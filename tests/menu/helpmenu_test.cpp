#include "menupagesfixture.h"
#include "screenofframe.h"

#include "menu/helpfiles.h"
#include "menu/mytextbrowser.h"
#include "menu/textbrowserwidget.h"
#include "support/tempfolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <QAbstractTextDocumentLayout>

#include <filesystem>
#include <optional>

namespace {

// The device's folders around a working directory app/bin, as the program
// runs: the help of the language below app/language/<L>/help/.
class HelpTest : public MenuPagesFixture
{
protected:
    void SetUp() override
    {
        MenuPagesFixture::SetUp();
        m_oldDir = QDir::currentPath();
        QDir().mkpath(QString::fromStdString(m_folder.path("app/bin")));
        QDir::setCurrent(QString::fromStdString(m_folder.path("app/bin")));
        globalConfig.Language.setValue("en");
        globalConfig.HelpDebug.value = false;
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldDir);
        MenuPagesFixture::TearDown();
    }
    void writeHelp(const std::string &page, const std::string &html)
    {
        writeFile(m_folder.path("app/language/en/help/" + page), html);
    }
    std::string helpPath(const std::string &page) const
    {
        return QDir::cleanPath(QString::fromStdString(m_folder.path("app/language/en/help/" + page))).toStdString();
    }
    TextBrowserWidget *browserWidget() const
    {
        const auto widgets = findWidgets<TextBrowserWidget>(menuFrame);
        return widgets.empty() ? nullptr : widgets.front();
    }
    QString shownText() const
    {
        TextBrowserWidget *widget = browserWidget();
        return widget && widget->m_browser ? widget->m_browser->toPlainText() : QString("<no browser>");
    }
    void openHelp(const QString &page)
    {
        menuFrame->showMenuScreenAndAddToHistory(new HelpMenu(page, QString()));
        runFrames(5);
    }
    // Touches the first link whose text is `text`, through the frame stepper.
    void tapLink(const QString &text)
    {
        TextBrowserWidget *widget = browserWidget();
        ASSERT_TRUE(widget && widget->m_browser);
        QTextDocument *document = widget->m_browser->document();
        const QTextCursor found = document->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(document);
        inside.setPosition(found.selectionStart() + 1);
        const QPoint point = widget->m_browser->cursorRect(inside).center();
        const int x = widget->getScreenX0() + point.x();
        const int y = widget->getScreenY0() + point.y();
        m_bench.postMousePressed(x, y);
        runFrames(1);
        m_bench.postMouseReleased(x, y);
        runFrames(5);
    }

    // A help page as the device folder ships it.
    static std::string readShipped(const std::string &page)
    {
        std::ifstream in(std::string(TEST_SOURCE_DIR) + "/device/app/language/en/help/" + page);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder m_folder;
    QString m_oldDir;
};

} // namespace

TEST_F(HelpTest, PagePathsStayInsideTheirFolder)
{
    struct Case
    {
        const char *page;
        bool safe;
    } const cases[] = {
        {"index.html", true},
        {"ViewMenu/ViewMenu.html", true},
        {"controlbar/Ppm.html", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret.html", false},
        {"ViewMenu/../../x.html", false},
        {"a//b.html", false},
        {"./a.html", false},
        {"a\nb.html", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HelpFiles::isSafePage(c.page), c.safe) << c.page;
        EXPECT_EQ(HelpFiles::pathInFolder("/app/help", c.page).isEmpty(), !c.safe) << c.page;
    }
    EXPECT_EQ(HelpFiles::pathInFolder("/", "index.html"), "") << "no path is made of /";
    EXPECT_EQ(HelpFiles::pathInFolder("help", "index.html"), "") << "nor of a relative folder";
    EXPECT_EQ(HelpFiles::pathInFolder("/app/help/", "index.html"), "/app/help/index.html");
}

TEST_F(HelpTest, TheLanguageSettingBuildsNoPathOutsideTheHelpFolders)
{
    for (const char *bad : {"../../etc", "/", "de/../..", "xx"}) {
        globalConfig.Language.setValue(bad);
        EXPECT_EQ(HelpFiles::language(), "en") << bad;
        for (const QString &folder : HelpFiles::searchPaths())
            EXPECT_TRUE(folder.startsWith(QString::fromStdString(m_folder.dir()))) << folder.toStdString();
    }
    globalConfig.Language.setValue("de");
    EXPECT_EQ(HelpFiles::getHelpFilePath("index.html"),
              QDir::cleanPath(QString::fromStdString(m_folder.path("app/language/de/help/index.html"))));
}

TEST_F(HelpTest, TheLookupOnlyReads)
{
    const QString path = HelpFiles::getHelpFilePath("ViewMenu/Missing.html");
    EXPECT_EQ(path.toStdString(), helpPath("ViewMenu/Missing.html"));
    EXPECT_FALSE(QFileInfo::exists(path)) << "no empty file is created";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path())) << "nor its folder";
    EXPECT_FALSE(HelpFiles::isNonEmptyFile(path));
    writeHelp("ViewMenu/Empty.html", "");
    EXPECT_FALSE(HelpFiles::isNonEmptyFile(QString::fromStdString(helpPath("ViewMenu/Empty.html"))));
    EXPECT_EQ(HelpFiles::getHelpFilePath("../../bin/instruments"), "");
}

TEST_F(HelpTest, IframesAreInlinedToABoundedDepth)
{
    writeHelp("inner.html", "<b>inner</b><iframe src=\"deep.html\" width=1></iframe>");
    writeHelp("deep.html", "deep");
    writeHelp("self.html", "[<iframe src=\"self.html\" width=1></iframe>]");
    MyTextBrowser browser;
    browser.setSearchPaths(HelpFiles::searchPaths());
    EXPECT_EQ(browser.inlineIframes("a<iframe src=\"inner.html\" frameborder=0>x</iframe>b"),
              "a<b>inner</b>deepb");
    EXPECT_EQ(browser.inlineIframes("no frame"), "no frame");
    EXPECT_EQ(browser.inlineIframes("a<iframe src=inner.html></iframe>b"), "ab") << "unquoted: removed";
    EXPECT_EQ(browser.inlineIframes("a<iframe src=\"missing.html\" x></iframe>b"), "ab");
    const QByteArray self = browser.inlineIframes("<iframe src=\"self.html\" width=1></iframe>");
    EXPECT_EQ(self, QByteArray(MyTextBrowser::maxInlineDepth, '[') + QByteArray(MyTextBrowser::maxInlineDepth, ']'))
        << "a page including itself stops at the depth limit";
}

TEST_F(HelpTest, BrowsingPagesThroughTheirLinks)
{
    writeHelp("MenuLockMenu/MenuLockMenu.html",
              "<html><body><p>Type the code.</p><p><a href=\"../index.html\">Contents</a></p></body></html>");
    writeHelp("index.html", "<html><body><p>Help contents</p></body></html>");
    push("lock");
    runFrames(5);
    openHelp("MenuLockMenu/MenuLockMenu.html");
    EXPECT_EQ(title(), "Help");
    EXPECT_EQ(mainButtons(), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(shownText().contains("Type the code.")) << shownText().toStdString();

    tapLink("Contents");
    EXPECT_TRUE(shownText().contains("Help contents")) << "the link's ../ is dropped until the page loads";
    tapText("Link\nBackward");
    EXPECT_TRUE(shownText().contains("Type the code."));
    tapText("Link\nForward");
    EXPECT_TRUE(shownText().contains("Help contents"));
    tapText("Page\nDown");
    tapText("Page\nUp");
    EXPECT_TRUE(shownText().contains("Help contents"));

    clearLog();
    tapText("Back");
    runFrames(5);
    EXPECT_EQ(menuFrame->m_menuScreens.size(), 1u);
    EXPECT_EQ(title(), "lock") << "Back returns to the page below";
}

TEST_F(HelpTest, AMissingPageSaysSoAndCreatesNothing)
{
    openHelp("Nothing/Nothing.html");
    EXPECT_EQ(shownText(), "No help available for this page.");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(helpPath("Nothing/Nothing.html"))));
    openHelp("../../etc/passwd");
    EXPECT_EQ(shownText(), "No help available for this page.");
}

TEST_F(HelpTest, PictureOfAShippedPage)
{
    const std::string page = "MenuLockMenu/MenuLockMenu.html";
    writeHelp(page, readShipped(page));
    openHelp(QString::fromStdString(page));
    EXPECT_TRUE(matchesReference(framePicture(), reference("help")));
}

TEST_F(HelpTest, EveryPageOfTheseMenusHasItsShippedHelp)
{
    for (const char *name : {"ViewMenu", "HelpMenu", "MenuLockMenu", "MenuLockSettingMenu", "OutputRoutingMenu",
                             "AnalogReferencesMenu", "AdcCorrectionMenu", "DebugMenu", "DebugGpioMenu", "UpdateMenu"}) {
        const std::string page = std::string(name) + "/" + name + ".html";
        const std::string text = readShipped(page);
        EXPECT_NE(text.find("<h2>"), std::string::npos) << page;
    }
}

// The control bar opens "index.html" when a page has no help of its own: the
// shipped contents page is found there and every link of it leads to a
// shipped page.
TEST_F(HelpTest, TheFallbackFindsTheShippedContentsPage)
{
    const std::string shipped = std::string(TEST_SOURCE_DIR) + "/device/app/language/en/help";
    std::filesystem::create_directories(m_folder.path("app/language/en"));
    std::filesystem::copy(shipped, m_folder.path("app/language/en/help"), std::filesystem::copy_options::recursive);
    EXPECT_EQ(HelpFiles::findHelpPage("index.html", HelpFiles::searchPaths()).toStdString(), helpPath("index.html"));

    const QString index = QString::fromStdString(readShipped("index.html"));
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    int links = 0;
    for (auto it = link.globalMatch(index); it.hasNext(); ++links) {
        const QString page = it.next().captured(1);
        EXPECT_TRUE(HelpFiles::isNonEmptyFile(QString::fromStdString(helpPath(page.toStdString()))))
            << page.toStdString();
    }
    EXPECT_GE(links, 20);

    openHelp(QStringLiteral("index.html"));
    EXPECT_TRUE(shownText().contains("The list below leads to all of them.")) << shownText().toStdString();
    tapLink(QStringLiteral("Main Menu"));
    EXPECT_TRUE(shownText().startsWith("Main Menu")) << shownText().toStdString();
}

namespace {

struct HelpLook
{
    const char *name;
    const char *language;
    int width;
    int height;
    int rotation;
};

const HelpLook helpLooks[] = {{"EnglishLandscape", "en", 480, 272, 0},
                              {"EnglishPortrait", "en", 272, 480, 1},
                              {"GermanLandscape", "de", 480, 272, 0},
                              {"GermanPortrait", "de", 272, 480, 1}};

void PrintTo(const HelpLook &look, std::ostream *stream)
{
    *stream << look.name;
}

// The help of one language, its shipped pages in the unit's folder, as the
// help browser shows it on a screen of that size and rotation.
class HelpLines : public HelpTest, public ::testing::WithParamInterface<HelpLook>
{
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        const HelpLook &look = GetParam();
        const std::string folder = std::string("app/language/") + look.language + "/help";
        std::filesystem::create_directories(m_folder.path(folder));
        std::filesystem::copy(shippedFolder(), m_folder.path(folder), std::filesystem::copy_options::recursive);
        globalConfig.Language.setValue(QString::fromLatin1(look.language));
        m_bench.createBackBuffer(look.width, look.height);
        m_screen.emplace(m_bench, look.width, look.height, look.rotation);
    }
    void TearDown() override
    {
        if (menuFrame)
            menuFrame->discardMenuScreens();
        m_screen.reset();
        HelpTest::TearDown();
    }

    static std::string shippedFolder()
    {
        return std::string(TEST_SOURCE_DIR) + "/device/app/language/" + GetParam().language + "/help";
    }
    // Every page of the shipped folder, by its path inside it.
    static QStringList shippedPages()
    {
        const QDir folder(QString::fromStdString(shippedFolder()));
        QStringList pages;
        QDirIterator it(folder.path(), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            pages << folder.relativeFilePath(it.next());
        pages.sort();
        return pages;
    }

    // The lines of the shown page that end inside a word without a hyphen
    // (the word as the two lines show it) or stand out of the page (the
    // edge cuts them), one a line.
    std::string cutWords() const
    {
        TextBrowserWidget *widget = browserWidget();
        if (!widget || !widget->m_browser)
            return "  <no browser>\n";
        QTextDocument *document = widget->m_browser->document();
        document->documentLayout()->documentSize(); // lays out the whole page
        // A word longer than its line stands out of it, and the layout
        // widens that line to hold it: the page's edge is the measure.
        const qreal edge = document->textWidth() - document->documentMargin() + 0.5;
        std::string faults;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            const QString text = block.text();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int end = line.textStart() + line.textLength();
                const bool wider = layout->position().x() + line.x() + line.naturalTextWidth() > edge;
                const bool cut = i + 1 < layout->lineCount() && text.at(end - 1).isLetterOrNumber()
                                 && !text.at(end).isSpace();
                if (cut)
                    faults += "  " + wordAt(text, end).toStdString() + "\n";
                if (wider)
                    faults += "  wider than the page: " + lineText(text, line).toStdString() + "\n";
            }
        }
        return faults;
    }
    // The lines of the shown page that break at a soft hyphen though they
    // fill less than three quarters of their room, one a line.
    std::string shortHyphenatedLines() const
    {
        QTextDocument *document = browserWidget()->m_browser->document();
        document->documentLayout()->documentSize();
        std::string lines;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            for (int i = 0; i + 1 < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                const int end = line.textStart() + line.textLength();
                if (text.at(end - 1) == QChar::SoftHyphen && line.naturalTextWidth() < line.width() * 3 / 4)
                    lines += "  " + lineText(text, line).toStdString() + "\n";
            }
        }
        return lines;
    }
    // The lines of the shown page that hold a soft hyphen before their end,
    // the hyphens shown as "-", one a line: there the break it marks was not
    // taken.
    std::string hyphensInsideLines() const
    {
        QTextDocument *document = browserWidget()->m_browser->document();
        document->documentLayout()->documentSize();
        std::string lines;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                const QString shown = text.mid(line.textStart(), line.textLength());
                if (shown.left(shown.size() - 1).contains(QChar::SoftHyphen))
                    lines += "  " + QString(shown).replace(QChar::SoftHyphen, QLatin1Char('-')).toStdString() + "\n";
            }
        }
        return lines;
    }
    static QString lineText(const QString &text, const QTextLine &line)
    {
        return text.mid(line.textStart(), line.textLength()).remove(QChar::SoftHyphen).trimmed();
    }
    // The word around a line's end, the break shown as " / ".
    static QString wordAt(const QString &text, int end)
    {
        int start = end;
        while (start > 0 && !text.at(start - 1).isSpace())
            --start;
        int stop = end;
        while (stop < text.size() && !text.at(stop).isSpace())
            ++stop;
        QString word = text.mid(start, end - start) + QStringLiteral(" / ") + text.mid(end, stop - end);
        return word.remove(QChar::SoftHyphen);
    }

    // The words of the shown page that the layout gave a hyphen of its own
    // (the page has no break for them where its line ends), with all their
    // breaks shown as "-", one a line.
    std::string wordsHyphenatedByTheLayout(const QString &page) const
    {
        QFile file(QString::fromStdString(shippedFolder()) + QLatin1Char('/') + page);
        file.open(QIODevice::ReadOnly);
        QTextDocument loaded;
        loaded.setHtml(QString::fromUtf8(file.readAll()));
        const QRegularExpression space(QStringLiteral("\\s+"));
        const QStringList pageWords = loaded.toPlainText().split(space, Qt::SkipEmptyParts);
        const QStringList shownWords = shownText().split(space, Qt::SkipEmptyParts);
        if (pageWords.size() != shownWords.size())
            return "  the shown text differs from the page's\n";
        std::string words;
        for (int i = 0; i < pageWords.size(); ++i) {
            if (shownWords.at(i) != pageWords.at(i))
                words += "  " + QString(shownWords.at(i)).replace(QChar::SoftHyphen, QLatin1Char('-')).toStdString() + "\n";
        }
        return words;
    }
    void writePage(const std::string &page, const QString &html)
    {
        writeFile(m_folder.path(std::string("app/language/") + GetParam().language + "/help/" + page),
                  html.toUtf8().toStdString());
    }

    std::optional<ScreenOfFrame> m_screen;
};

} // namespace

// A word that does not fit on its line breaks where its language breaks it,
// with a hyphen: the layout never cuts a word bare, and the long words of
// the pages carry their breaks (soft hyphens) wherever the narrow screen
// needs one.
TEST_P(HelpLines, NoLineEndsInsideAWordWithoutAHyphen)
{
    const QStringList pages = shippedPages();
    EXPECT_GE(pages.size(), 30);
    for (const QString &page : pages) {
        openHelp(page);
        ASSERT_NE(shownText(), "No help available for this page.") << page.toStdString();
        EXPECT_EQ(cutWords(), "") << page.toStdString();
        EXPECT_EQ(wordsHyphenatedByTheLayout(page), "") << page.toStdString() << ": give them soft hyphens";
    }
}

// A word too long for any line, as a page of a stick or an OEM's may hold:
// each of its lines is as full as it can be and ends with a hyphen, no
// hyphen stands inside a line, every letter stays, and so again when the
// page comes back from the history.
TEST_P(HelpLines, AWordWiderThanTheScreenBreaksWithAHyphen)
{
    // On the upright screen a hyphen after the second word's last letter of
    // a line does not fit there: it is tried further back, and a try where
    // the line did not end leaves nothing behind.
    const QString words[] = {QStringLiteral("Grundstücksverkehrsgenehmigungszuständigkeitsübertragungsverordnung"),
                             QStringLiteral("Kilimanjarofilialleitstellenlistenkilimanjarofilialleitstellenlisten")};
    writePage("other.html", QStringLiteral("<p>other</p>"));
    for (const QString &word : words) {
        SCOPED_TRACE(word.toStdString());
        const QString page = QStringLiteral("long%1.html").arg(word.size());
        writePage(page.toStdString(),
                  QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                 "charset=utf-8\"></head><body><p><a href=\"other.html\">Weiter</a></p>"
                                 "<h1>%1</h1><p>Die %1 gilt.</p></body></html>")
                      .arg(word));
        openHelp(page);
        EXPECT_EQ(cutWords(), "");
        EXPECT_EQ(shortHyphenatedLines(), "") << "a line holds as much of the word as it can";
        EXPECT_EQ(hyphensInsideLines(), "") << "each hyphen put into the word ends its line";
        EXPECT_EQ(shownText().remove(QChar::SoftHyphen), QStringLiteral("Weiter\n%1\nDie %1 gilt.").arg(word));

        tapLink(QStringLiteral("Weiter"));
        EXPECT_EQ(shownText(), "other");
        tapText("Link\nBackward");
        EXPECT_EQ(cutWords(), "");
        EXPECT_EQ(hyphensInsideLines(), "");
        EXPECT_EQ(shownText().remove(QChar::SoftHyphen), QStringLiteral("Weiter\n%1\nDie %1 gilt.").arg(word));
    }
}

INSTANTIATE_TEST_SUITE_P(EachLook, HelpLines, ::testing::ValuesIn(helpLooks),
                         [](const ::testing::TestParamInfo<HelpLook> &info) { return std::string(info.param.name); });

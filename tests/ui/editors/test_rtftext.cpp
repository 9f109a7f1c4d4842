// The help files' rich text as the editors show it.
#include "ui/editors/rtftext.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(RtfToHtml, ParagraphsStylesAndEscapes)
{
    struct Case {
        const char *rtf;
        const char *html;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Plain text\\par}", "<p>Plain text</p>\n"},
        {"{\\rtf1 {\\b Bold} and \\i italic\\i0  done\\par}", "<p><b>Bold</b> and <i>italic</i> done</p>\n"},
        {"{\\rtf1 a\\line b\\par c\\par}", "<p>a<br>b</p>\n<p>c</p>\n"},
        {"{\\rtf1 x \\{y\\} \\\\ \\'e9 <tag> & \\u8211?\\par}",
         "<p>x {y} \\ \xc3\xa9 &lt;tag&gt; &amp; \xe2\x80\x93</p>\n"},
        {"{\\rtf1{\\*\\generator Writer;}{\\colortbl;\\red0\\green0\\blue0;}Kept\\par}", "<p>Kept</p>\n"},
        {"{\\rtf1 no closing paragraph}", "<p>no closing paragraph</p>\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtfToHtml(QByteArray(c.rtf)).toStdString(), c.html) << c.rtf;
}

TEST(RtfToHtml, AMissingHelpFileIsNamed)
{
    // The first path is the one named to the user; the second is where the file is looked for.
    const QString html = HelpFileHtml("\\rtf\\zoneinfo1.rtf", "/nonexistent/rtf/zoneinfo1.rtf");
    EXPECT_TRUE(html.contains("\\rtf\\zoneinfo1.rtf is missing from the data folder"));
}

/*
 * Turns RTF into HTML paragraphs in one pass over the bytes. Converter keeps a stack of group
 * states: an opening brace copies the current state, a closing brace goes back to the one before,
 * and control words change the top entry. Text gathers in a paragraph buffer, which endParagraph()
 * wraps and moves to the result. HelpFileHtml() sends a file's bytes through the same conversion,
 * or returns a note when the file cannot be opened.
 */
#include "ui/editors/rtftext.h"

#include <QFile>
#include <QStringDecoder>
#include <QVector>

namespace corvane {

namespace {

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool skip = false;
};

class Converter {
public:
    explicit Converter(const QByteArray &rtf)
        : m_in(rtf)
    {
    }

    QString run()
    {
        m_groups.push_back({});
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos];
            if (c == '{') {
                ++m_pos;
                // The copy carries bold, italic and skip into nested groups, so a group inside a
                // font table is skipped as well.
                m_groups.push_back(m_groups.back());
                // "{\*\dest ...}" and the tables are not text.
                if (m_in.mid(m_pos, 2) == "\\*")
                    m_groups.back().skip = true;
            } else if (c == '}') {
                ++m_pos;
                closeStyle();
                // The bottom entry stays even when the input has a surplus closing brace, because
                // the other methods read m_groups.back() without a check.
                if (m_groups.size() > 1)
                    m_groups.pop_back();
                openStyle();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                ++m_pos;
                text(QString(QLatin1Char(c)));
            }
        }
        closeStyle();
        // Text after the last \par would otherwise be lost.
        endParagraph();
        return m_html;
    }

private:
    void controlWord()
    {
        ++m_pos; // the backslash
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (c == '\\' || c == '{' || c == '}') {
            ++m_pos;
            text(QString(QLatin1Char(c)));
            return;
        }
        if (c == '\'') {
            const QByteArray hex = m_in.mid(m_pos + 1, 2);
            // Passes the quote and both digits even when they are not hex, in which case nothing
            // is added. \'e9 gives the byte 0xE9, an e with an acute accent.
            m_pos += 3;
            bool ok = false;
            const char byte = char(hex.toInt(&ok, 16));
            if (ok) {
                QStringDecoder decode("Windows-1252");
                text(decode(QByteArray(1, byte)));
            }
            return;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos; // a control symbol such as \~ or \-
            if (c == '~')
                text(QStringLiteral(" "));
            return;
        }
        QByteArray word;
        while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos])))
            word += m_in[m_pos++];
        QByteArray number;
        if (m_pos < m_in.size() && (m_in[m_pos] == '-' || std::isdigit(static_cast<unsigned char>(m_in[m_pos]))))
            number += m_in[m_pos++];
        while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos])))
            number += m_in[m_pos++];
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos; // the delimiter belongs to the word
        // A bare \b has no number and switches the style on; just the parameter 0 switches it off.
        const bool off = number == "0";
        GroupState &g = m_groups.back();
        if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict"
            || word == "header" || word == "footer")
            g.skip = true;
        else if (word == "par")
            endParagraph();
        else if (word == "line")
            rawText(QStringLiteral("<br>"));
        else if (word == "tab")
            text(QStringLiteral("    "));
        else if (word == "b")
            setStyle(!off, g.italic);
        else if (word == "i")
            setStyle(g.bold, !off);
        else if (word == "plain")
            setStyle(false, false);
        else if (word == "u" && !number.isEmpty()) {
            // RTF writes N as a signed 16-bit number, so the mask brings negative ones back: -3913
            // becomes 61623.
            text(QString(QChar(char16_t(number.toInt() & 0xFFFF))));
            if (m_pos < m_in.size() && m_in[m_pos] == '?')
                ++m_pos; // the fallback character
        }
    }

    void setStyle(bool bold, bool italic)
    {
        closeStyle();
        m_groups.back().bold = bold;
        m_groups.back().italic = italic;
        openStyle();
    }

    void openStyle()
    {
        const GroupState &g = m_groups.back();
        if (g.skip)
            return;
        if (g.bold)
            m_pending += QStringLiteral("<b>");
        if (g.italic)
            m_pending += QStringLiteral("<i>");
        m_open = {g.bold, g.italic, false};
    }

    void closeStyle()
    {
        if (m_open.italic)
            m_paragraph += QStringLiteral("</i>");
        if (m_open.bold)
            m_paragraph += QStringLiteral("</b>");
        m_open = {};
        m_pending.clear();
    }

    void text(const QString &t)
    {
        if (m_groups.back().skip)
            return;
        // Escaped here, since help text may contain characters that mean something in HTML; markup
        // such as the line break goes straight to rawText().
        rawText(t.toHtmlEscaped());
    }

    void rawText(const QString &html)
    {
        if (m_groups.back().skip)
            return;
        m_paragraph += m_pending + html;
        m_pending.clear();
    }

    void endParagraph()
    {
        // closeStyle() resets m_open, so a copy is kept to tell whether the style has to be opened
        // again for a paragraph that follows in the same group.
        const GroupState open = m_open;
        closeStyle();
        if (!m_paragraph.trimmed().isEmpty())
            m_html += QStringLiteral("<p>") + m_paragraph.trimmed() + QStringLiteral("</p>\n");
        m_paragraph.clear();
        if (open.bold || open.italic)
            openStyle();
    }

    // Held by reference: the bytes have to outlive the converter, as they do in RtfToHtml(), which
    // runs it within one expression.
    const QByteArray &m_in;
    qsizetype m_pos = 0;
    QVector<GroupState> m_groups;
    GroupState m_open;
    QString m_pending;
    QString m_paragraph;
    QString m_html;
};

} // namespace

QString RtfToHtml(const QByteArray &rtf)
{
    return Converter(rtf).run();
}

QString HelpFileHtml(const QString &dataFolderFile, const QString &absolutePath)
{
    QFile file(absolutePath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<p>The help text %1 is missing from the data folder. Install the program's data "
                              "files again to restore it.</p>")
            .arg(dataFolderFile.toHtmlEscaped());
    return RtfToHtml(file.readAll());
}

} // namespace corvane

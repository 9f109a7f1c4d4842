// The calculator field's forwarded settings, events and persistence.

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "controls/calcfield/olecolor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quenta {
namespace {

// Each test gets its own fixture object, so every case starts from a new field and nothing set in
// one test reaches the next. Checks read the calcDouble wrapper, while key presses and mouse
// clicks go to the line edit nested inside it.
class CalcDoubleTest : public ::testing::Test {
protected:
    CalcDoubleTest()
    {
        // The font is put on the host before the field is built, so the field is created under a
        // known ambient font. The restore test later compares the field's Font with this one.
        QFont ambient(QStringLiteral("DejaVu Sans"));
        ambient.setPointSize(11);
        host.setFont(ambient);
        field = new calcDouble(&host);
    }

    // Keys are sent to this nested line edit and not to the wrapper.
    QLineEdit* edit() const { return field->innerField()->lineEdit(); }

    // The host owns the field as its Qt parent and deletes it when the fixture goes, so the
    // fixture never deletes the field itself.
    QWidget host;
    calcDouble* field = nullptr;
};

TEST_F(CalcDoubleTest, textAndDoubleValueAreOneValue)
{
    EXPECT_EQ(field->Text(), QStringLiteral("0"));
    EXPECT_TRUE(field->setText(QStringLiteral("12.5")));
    EXPECT_EQ(field->DoubleValue(), 12.5);
    // Read and write here go through the Qt meta-object by name, which must reach the same value
    // as the direct calls.
    EXPECT_EQ(field->property("Text").toString(), QStringLiteral("12.5"));
    EXPECT_TRUE(field->setProperty("Text", QStringLiteral("-3")));
    EXPECT_EQ(field->DoubleValue(), -3);
    EXPECT_TRUE(field->setText(QString()));
    EXPECT_EQ(field->DoubleValue(), 0) << "an empty text reads as 0";
}

TEST_F(CalcDoubleTest, refusedTextKeepsValueAndTellsNoOne)
{
    field->setText(QStringLiteral("4"));
    // Both spies are attached after the first setText, so the counts of 0 below cover the two
    // refused texts alone.
    QSignalSpy changed(field, &calcDouble::propertyChanged);
    QSignalSpy change(field, &calcDouble::Change);
    EXPECT_FALSE(field->setText(QStringLiteral("abc")));
    // A comma is accepted only where it separates groups of three digits, so "1,5" is refused and
    // not read as 1.5 or 15.
    EXPECT_FALSE(field->setText(QStringLiteral("1,5")));
    EXPECT_EQ(field->Text(), QStringLiteral("4"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(change.count(), 0);
}

TEST_F(CalcDoubleTest, changeFollowsTextChangesOnly)
{
    // A nonzero index is chosen so that the 3 read from the signal cannot be mistaken for an unset
    // 0. It is set before the spies exist and so stays out of their counts.
    field->setIndex(3);
    QSignalSpy change(field, &calcDouble::Change);
    QSignalSpy notified(field, &calcDouble::propertyChanged);
    field->setText(QStringLiteral("7"));
    ASSERT_EQ(change.count(), 1);
    EXPECT_EQ(change.at(0).at(0).toInt(), 3) << "Change carries the array index";
    field->setText(QStringLiteral("7"));
    EXPECT_EQ(change.count(), 1) << "the same text raises no Change";
    ASSERT_EQ(notified.count(), 2) << "but the container hears of both sets";
    EXPECT_EQ(notified.at(1).at(0).toString(), QStringLiteral("Text"));

    // The key lands after the existing "7", giving "75", and adds one Change to the one already
    // counted.
    QTest::keyClicks(edit(), QStringLiteral("5"));
    EXPECT_EQ(field->Text(), QStringLiteral("75"));
    EXPECT_EQ(change.count(), 2) << "typing raises Change as setting does";
}

TEST_F(CalcDoubleTest, keyPressHandlerCanSwallowOrReplaceKey)
{
    int seen = 0;
    // The handler takes keyAscii by reference and runs directly inside the emit, so its change is
    // in place before the field uses the key. Of "913", 9 becomes 0 and is dropped, 1 becomes 2,
    // and 3 passes untouched, which leaves "23".
    QObject::connect(field, &calcDouble::KeyPress, [&](int, short& keyAscii) {
        ++seen;
        if (keyAscii == '9')
            keyAscii = 0;
        else if (keyAscii == '1')
            keyAscii = '2';
    });
    // The text is emptied first, as a new field holds "0" and that digit would otherwise mix with
    // the typed ones.
    field->setText(QString());
    QTest::keyClicks(edit(), QStringLiteral("913"));
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(field->Text(), QStringLiteral("23"));
}

TEST_F(CalcDoubleTest, keyDownAndMouseEventsPassTheirArguments)
{
    short keyCode = 0;
    // The start value -1 is one the test does not expect back, so the 1 checked below must have
    // come from the event.
    short shift = -1;
    QObject::connect(field, &calcDouble::KeyDown, [&](int, short& code, short& state) {
        keyCode = code;
        shift = state;
    });
    // Key_A has the code 65, and the Shift modifier arrives as 1 in the state argument. The
    // handler keeps only its latest call, so the number of KeyDown events is not checked here.
    QTest::keyClick(edit(), Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(keyCode, 65);
    EXPECT_EQ(shift, 1);

    short button = 0;
    int clicks = 0;
    QObject::connect(field, &calcDouble::Click, [&](int, short& pressed) {
        button = pressed;
        ++clicks;
    });
    QTest::mouseClick(edit(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button, 1);
}

TEST_F(CalcDoubleTest, paintAndResizeNeverRaisedAndFieldFillsControl)
{
    QSignalSpy paint(field, &calcDouble::Paint);
    QSignalSpy resized(field, &calcDouble::Resize);
    field->innerField()->move(0, 0);
    field->resize(180, 33);
    // Qt holds back the resize event of a hidden widget until it is shown, so the host is shown
    // before the inner field's size is checked.
    host.show();
    // An immediate repaint makes sure that painting has really happened before the Paint count of
    // 0 is checked.
    field->repaint();
    EXPECT_EQ(field->innerField()->size(), QSize(180, 33));
    EXPECT_EQ(field->innerField()->pos(), QPoint(0, 0));
    field->resize(90, 21);
    EXPECT_EQ(field->innerField()->size(), QSize(90, 21));
    EXPECT_EQ(paint.count(), 0);
    EXPECT_EQ(resized.count(), 0);
}

TEST_F(CalcDoubleTest, aLayoutGivesTheFieldTheHeightOfATextBoxInItsFont)
{
    auto* form = new QFormLayout(&host);
    auto* caption = new QLabel(QStringLiteral("Winter:"));
    form->addRow(caption, field);
    host.show();
    // Pending events are run so that the layout has placed its widgets before their heights are
    // read.
    QApplication::processEvents();
    EXPECT_GE(field->height(), edit()->sizeHint().height());
    // In whole pixels, "greater than height - 1" means at least the caption's height: for a
    // caption of 20 the field needs 20 or more.
    EXPECT_GT(field->height(), caption->height() - 1);
}

TEST_F(CalcDoubleTest, settingsForwardAndNotifyUnderTheirNames)
{
    QSignalSpy notified(field, &calcDouble::propertyChanged);
    // The low byte of this colour is red, so 0x0000FF must reach the palette as QColor(255, 0, 0),
    // not as the blue it would be in RRGGBB order.
    EXPECT_TRUE(field->setProperty("BackColor", QVariant::fromValue(0x0000FFu)));
    EXPECT_EQ(field->BackColor(), 0x0000FFu);
    EXPECT_EQ(edit()->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_TRUE(field->setProperty("Enabled", false));
    EXPECT_FALSE(edit()->isEnabled());
    EXPECT_TRUE(field->isEnabled()) << "the container's own enabled state is untouched";
    EXPECT_TRUE(field->setProperty("ButtonHide", true));
    // isHidden tells whether the button itself was hidden. The host is never shown in this test,
    // so a visibility check would report invisible whatever the setting did.
    EXPECT_TRUE(field->innerField()->dropDownButton()->isHidden());
    EXPECT_TRUE(field->setProperty("ShowDuctCalc", true));
    EXPECT_TRUE(field->ShowDuctCalc());
    const QStringList names = {QStringLiteral("BackColor"), QStringLiteral("Enabled"), QStringLiteral("ButtonHide"),
                               QStringLiteral("ShowDuctCalc")};
    // Each set must notify exactly once, in the order made. The assert stops the test on a wrong
    // count, before the loop indexes past the recorded signals.
    ASSERT_EQ(notified.count(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(notified.at(i).at(0).toString(), names[i]);
}

TEST_F(CalcDoubleTest, interfaceListsSettingsInTableOrder)
{
    const QMetaObject* meta = field->metaObject();
    // propertyOffset skips the properties inherited from the base classes, so counting starts at
    // the first one calcDouble declares itself.
    const int first = meta->propertyOffset();
    int position = first;
    for (const FieldSettingInfo& info : fieldSettings())
        EXPECT_STREQ(meta->property(position++).name(), info.name);
    // The position runs on from the table loop. With 71 table entries, these four must sit at
    // first + 71 to first + 74, so a property inserted among them or in a different order fails
    // here.
    for (const char* own : {"ShowDuctCalc", "ShowDuctCalcFirst", "ShowConversions", "CurExpression"})
        EXPECT_STREQ(meta->property(position++).name(), own);
    EXPECT_EQ(fieldSettings().size(), 71u);
    EXPECT_STREQ(meta->classInfo(meta->indexOfClassInfo("ProgID")).value(), "PellixDropdownCalc.calcDouble");
}

TEST_F(CalcDoubleTest, emptyBagRestoresDefaults)
{
    field->setText(QStringLiteral("5"));
    // Text and decimal places are moved off their defaults first, so the checks show that an empty
    // bag overwrites old values and does not merely leave them.
    field->setDecimalPlaces(2);
    MemoryPropertyBag empty;
    // Attached after the setup calls, so that it counts only what the restore raises.
    QSignalSpy change(field, &calcDouble::Change);
    ASSERT_TRUE(field->ReadProperties(empty));
    EXPECT_EQ(field->Text(), QStringLiteral("0"));
    EXPECT_EQ(field->MaxValue(), QStringLiteral("9000000000"));
    EXPECT_EQ(field->MinValue(), QStringLiteral("-9000000000"));
    EXPECT_EQ(field->DecimalPlaces(), -1);
    EXPECT_EQ(static_cast<uint>(field->BorderColor()), 0x80000006u);
    // 0x8000000F does not fit a signed 32-bit int as a positive number. The cast gives the
    // negative int with the same bits, -2147483633, which is what ButtonColor returns.
    EXPECT_EQ(field->ButtonColor(), static_cast<int>(0x8000000F));
    EXPECT_EQ(field->BackColor(), 0x80000005u);
    EXPECT_EQ(field->Appearance(), 2);
    EXPECT_EQ(field->CaretOverWrite(), 3);
    EXPECT_EQ(field->IncDec(), 1.0f);
    EXPECT_TRUE(field->Enabled());
    EXPECT_TRUE(field->CausesValidation());
    EXPECT_FALSE(field->UseSeparator());
    EXPECT_EQ(field->Font(), host.font()) << "the container's ambient font";
    EXPECT_FALSE(field->ShowDuctCalc());
    EXPECT_TRUE(field->ShowConversions());
    EXPECT_EQ(change.count(), 0) << "restoring raises no events";
}

TEST_F(CalcDoubleTest, lowerCaseKeysRestoreAndTypesConvert)
{
    MemoryPropertyBag bag;
    bag.writeProperty(QStringLiteral("aligntexth"), 1, QVariant());
    bag.writeProperty(QStringLiteral("decimalplaces"), 2, QVariant()); // Long for an Integer
    bag.writeProperty(QStringLiteral("incdec"), 5, QVariant());        // whole number for a Single
    bag.writeProperty(QStringLiteral("text"), QStringLiteral("42.5"), QVariant());
    // The colour is stored as a negative int and must come back from BackColor as the unsigned
    // value with the same 32 bits.
    bag.writeProperty(QStringLiteral("backcolor"), static_cast<int>(0x80000005), QVariant());
    // A stored -1 must read as true, as any nonzero number does.
    bag.writeProperty(QStringLiteral("showductcalc"), -1, QVariant());
    ASSERT_TRUE(field->ReadProperties(bag));
    EXPECT_EQ(field->AlignTextH(), 1);
    EXPECT_EQ(field->DecimalPlaces(), 2);
    EXPECT_EQ(field->IncDec(), 5.0f);
    EXPECT_EQ(field->DoubleValue(), 42.5);
    EXPECT_EQ(field->BackColor(), 0x80000005u);
    EXPECT_TRUE(field->ShowDuctCalc());
}

TEST_F(CalcDoubleTest, savingStoresOnlyWhatDiffersAndRestoresTheSame)
{
    MemoryPropertyBag defaults;
    ASSERT_TRUE(field->WriteProperties(defaults));
    // Font is written even for an untouched field; every other setting is left out while it holds
    // its default.
    EXPECT_EQ(defaults.keys(), QStringList{QStringLiteral("Font")});

    field->setText(QStringLiteral("12.5"));
    field->setMaxValue(QStringLiteral("100"));
    field->setBorderWidth(2);
    field->setShowDuctCalc(true);
    // ShowConversions is true by default, so it must be switched off to appear in the bag.
    field->setShowConversions(false);
    MemoryPropertyBag bag;
    ASSERT_TRUE(field->WriteProperties(bag));
    // The list comparison includes order: the table settings come first, then the control's own
    // ones. BorderWidth must also keep its 16-bit type, as the next check shows.
    EXPECT_EQ(bag.keys(), (QStringList{"BorderWidth", "Font", "MaxValue", "Text", "ShowDuctCalc", "ShowConversions"}));
    EXPECT_EQ(bag.value(QStringLiteral("BorderWidth")).typeId(), QMetaType::Short);

    // A local object with the host as parent is destroyed at the end of the scope and removes
    // itself from the host then, so it is not deleted twice.
    calcDouble restored(&host);
    ASSERT_TRUE(restored.ReadProperties(bag));
    EXPECT_EQ(restored.Text(), QStringLiteral("12.5"));
    EXPECT_EQ(restored.MaxValue(), QStringLiteral("100"));
    EXPECT_EQ(restored.BorderWidth(), 2);
    EXPECT_TRUE(restored.ShowDuctCalc());
    EXPECT_FALSE(restored.ShowConversions());
    // Saving the restored field again must give the same keys in the same order, so a round trip
    // neither adds nor loses settings.
    MemoryPropertyBag again;
    ASSERT_TRUE(restored.WriteProperties(again));
    EXPECT_EQ(again.keys(), bag.keys());
}

TEST_F(CalcDoubleTest, textWithSeparatorsRestoresBeforeUseSeparatorDoes)
{
    // Text comes before UseSeparator in the bag, so the text is set while the
    // restored field still writes no separators.
    field->setUseSeparator(true);
    ASSERT_TRUE(field->setText(QStringLiteral("1,234.5")));
    MemoryPropertyBag bag;
    ASSERT_TRUE(field->WriteProperties(bag));

    calcDouble restored(&host);
    QString error;
    ASSERT_TRUE(restored.ReadProperties(bag, &error)) << error.toStdString();
    EXPECT_EQ(restored.Text(), QStringLiteral("1,234.5"));
    EXPECT_EQ(restored.DoubleValue(), 1234.5);
    EXPECT_TRUE(restored.UseSeparator());

    calcDouble plain(&host);
    EXPECT_FALSE(plain.setText(QStringLiteral("1,5"))) << "a stray separator is no number";
    // The group after the comma has two digits, not three, so the text is refused even though it
    // holds a decimal point.
    EXPECT_FALSE(plain.setText(QStringLiteral("12,34.5")));
    // Grouped text is accepted although this field has UseSeparator off, and the canonical text
    // drops the comma: "1,234" gives "1234".
    ASSERT_TRUE(plain.setText(QStringLiteral("1,234")));
    EXPECT_EQ(plain.DoubleValue(), 1234);
    EXPECT_EQ(plain.innerField()->canonicalText(), QStringLiteral("1234"))
        << "the calculator opens on the number, not on 0";
}

TEST_F(CalcDoubleTest, unreadableStoredValueStopsRestoreThere)
{
    MemoryPropertyBag bag;
    bag.writeProperty(QStringLiteral("AlignTextH"), 2, QVariant());
    // The largest 16-bit signed value is 32767, so 70000 must be refused and not wrapped round to
    // some other width.
    bag.writeProperty(QStringLiteral("BorderWidth"), 70000, QVariant()); // no 16-bit value
    bag.writeProperty(QStringLiteral("Text"), QStringLiteral("9"), QVariant());
    bag.writeProperty(QStringLiteral("ShowDuctCalc"), true, QVariant());
    QString error;
    EXPECT_FALSE(field->ReadProperties(bag, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("BorderWidth"))) << error.toStdString();
    EXPECT_EQ(field->AlignTextH(), 2) << "settings before the bad one are restored";
    // BorderWidth keeps its default of 1, so the unreadable value leaves nothing half applied.
    EXPECT_EQ(field->BorderWidth(), 1);
    EXPECT_EQ(field->Text(), QStringLiteral("0")) << "settings after it are not";
    EXPECT_FALSE(field->ShowDuctCalc());

    MemoryPropertyBag badText;
    badText.writeProperty(QStringLiteral("text"), QStringLiteral("twelve"), QVariant());
    EXPECT_FALSE(field->ReadProperties(badText, &error));
    // The same error string is reused, so finding "twelve" in it proves that the second failure
    // wrote its own message.
    EXPECT_TRUE(error.contains(QStringLiteral("twelve"))) << error.toStdString();
}

TEST_F(CalcDoubleTest, typedNumberIsNeverChangedSilently)
{
    // Typed over the field's "7"; finished with Return. A refusal shows the
    // error look and stays on the finished number.
    struct Case {
        // Each row is checked at two moments: after the last key, and again after Return. A
        // refused key is dropped while its neighbours stay, but a number that fails on Return is
        // replaced as a whole.
        const char* what;
        QString typed;
        QString minValue; // empty: the default limits
        QString maxValue;
        bool separators = false;
        short places = -1;
        QString shown; // after the keys
        bool refusedKey;
        QString finished; // after Return
        bool refusedAfter;
    };
    // The number is far too large for a double. With the default maximum of 9000000000, nine nines
    // still fit, the tenth would make 9999999999, and so that key and all after it are dropped.
    const QString nines(400, QLatin1Char('9'));
    // Some entries may be incomplete while typing and are judged only on Return. "3" under a
    // minimum of 5 is shown as typed, since it could become 30, and then turns into "5" with a
    // refusal. "-3" with a minimum of -2 loses its 3, and the lone minus goes back to "7".
    const Case cases[] = {
        {"a plain number", "42.5", {}, {}, false, -1, "42.5", false, "42.5", false},
        {"a decimal comma is no decimal point", "12,5", {}, {}, false, -1, "125", true, "125", true},
        {"a comma between groups of three", "1,234.5", {}, {}, true, -1, "1,234.5", false, "1,234.5", false},
        {"a stray separator", "6,5", {}, {}, true, -1, "6,5", false, "7", true},
        {"a minus where negatives are out of range", "-5", "0", "100", false, -1, "5", true, "5", true},
        {"a key past the maximum", "250", "0", "100", false, -1, "25", true, "25", true},
        {"a key past the minimum", "-3", "-2", "100", false, -1, "-", true, "7", true},
        {"a key past the default limit", nines, {}, {}, false, -1, "999999999", true, "999999999", true},
        {"a key past the negative default limit",
         "-" + nines,
         {},
         {},
         false,
         -1,
         "-999999999",
         true,
         "-999999999",
         true},
        {"short of a minimum above zero", "3", "5", "100", false, -1, "3", false, "5", true},
        {"a lone minus", "-", {}, {}, false, -1, "-", false, "7", true},
        {"a letter", "1a2", {}, {}, false, -1, "12", true, "12", true},
        {"a blank", "4 2", {}, {}, false, -1, "42", true, "42", true},
        {"more decimals than the field shows", "1.234", {}, {}, false, 2, "1.23", true, "1.23", true},
        {"a second decimal point", "1.2.3", {}, {}, false, -1, "1.23", true, "1.23", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new field for each row keeps limits and refusal state from leaking into the next one.
        calcDouble typed(&host);
        if (!c.minValue.isEmpty())
            typed.setMinValue(c.minValue);
        if (!c.maxValue.isEmpty())
            typed.setMaxValue(c.maxValue);
        typed.setUseSeparator(c.separators);
        typed.setDecimalPlaces(c.places);
        // The starting 7 lies within the limits of every row, so this set must succeed after the
        // limits are in place.
        ASSERT_TRUE(typed.setText(QStringLiteral("7")));
        QLineEdit* line = typed.innerField()->lineEdit();
        // With the old text selected, the first accepted key replaces the "7" instead of adding to
        // it.
        line->selectAll();
        QTest::keyClicks(line, c.typed);
        EXPECT_EQ(typed.Text().toStdString(), c.shown.toStdString());
        EXPECT_EQ(typed.innerField()->showsRefusal(), c.refusedKey);
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(typed.Text().toStdString(), c.finished.toStdString());
        EXPECT_EQ(typed.innerField()->showsRefusal(), c.refusedAfter);
        // Comparing the two truth values checks both directions: the error background must be
        // there after a refusal and absent otherwise.
        EXPECT_EQ(line->palette().color(QPalette::Base) == errorBackground(), c.refusedAfter);
    }
}

TEST_F(CalcDoubleTest, theErrorLookLastsUntilTheNextEntry)
{
    // A letter with Alt types nothing (a mnemonic of the host form).
    QTest::keyClick(edit(), Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(field->innerField()->showsRefusal());

    // With this maximum the 0 of "250" is refused, and the refusal is still showing after Return.
    // That gives Backspace something to clear.
    field->setMaxValue(QStringLiteral("100"));
    edit()->selectAll();
    QTest::keyClicks(edit(), QStringLiteral("250"));
    QTest::keyClick(edit(), Qt::Key_Return);
    ASSERT_TRUE(field->innerField()->showsRefusal());
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_FALSE(field->innerField()->showsRefusal()) << "the user's next edit starts a new entry";

    QTest::keyClicks(edit(), QStringLiteral("x"));
    EXPECT_TRUE(field->innerField()->showsRefusal());
    field->setText(QStringLiteral("5"));
    EXPECT_FALSE(field->innerField()->showsRefusal()) << "a text the program sets is no entry";
    EXPECT_NE(edit()->palette().color(QPalette::Base), errorBackground());

    field->setMinValue(QStringLiteral("0"));
    field->setText(QStringLiteral("5"));
    edit()->selectAll();
    // The minus is refused under a minimum of 0 and the 8 is then accepted. The 8 must not clear
    // the refusal, because both keys belong to one entry.
    QTest::keyClicks(edit(), QStringLiteral("-8"));
    EXPECT_TRUE(field->innerField()->showsRefusal()) << "a refused first key belongs to the entry";
    EXPECT_EQ(field->Text(), QStringLiteral("8"));
}

TEST_F(CalcDoubleTest, pasteDropsSurroundingBlanksAndRefusesWhatIsNoNumber)
{
    struct Case {
        QString clipboard;
        QString text;
        bool refused;
    };
    // Blanks and line ends are dropped only at the ends; anything wrong inside refuses the whole
    // paste. "12,5" therefore leaves "7", whereas typing it drops just the comma and gives "125".
    const Case cases[] = {
        {"42\n", "42", false}, // a spreadsheet cell
        {" 17.5 \r\n", "17.5", false},
        {"4 2", "7", true},
        {"42\n43\n", "7", true}, // two cells
        {"abc", "7", true},
        {"12,5", "7", true},
        {"\n", "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        // All rows share one field, and setting a text from the program also clears the refusal
        // left by the row before.
        ASSERT_TRUE(field->setText(QStringLiteral("7")));
        // The "7" is selected, so an accepted paste replaces it, and a refused one must leave it
        // standing.
        edit()->selectAll();
        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->Text(), c.text);
        EXPECT_EQ(field->innerField()->showsRefusal(), c.refused);
    }

    // The field's context menu pastes the same way.
    host.show();
    // A failed assert inside the lambda ends only the lambda, so the checks after each call still
    // run.
    const auto pasteFromMenu = [&](const QString& clipboard) {
        ASSERT_TRUE(field->setText(QStringLiteral("7")));
        edit()->selectAll();
        QGuiApplication::clipboard()->setText(clipboard);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit(), &menuEvent);
        // The menu is looked up as the active popup once sendEvent returns, so it has to open
        // without blocking.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Only the start of the label is matched, in the translated wording, because Qt may
            // append the shortcut to it.
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        }
        ASSERT_NE(paste, nullptr);
        // The action is triggered before the menu closes, as closing may delete the menu together
        // with its actions.
        paste->trigger();
        menu->close();
    };
    pasteFromMenu(QStringLiteral("3.25\n"));
    EXPECT_EQ(field->Text(), QStringLiteral("3.25"));
    EXPECT_FALSE(field->innerField()->showsRefusal());
    pasteFromMenu(QStringLiteral("3 25"));
    EXPECT_EQ(field->Text(), QStringLiteral("7"));
    EXPECT_TRUE(field->innerField()->showsRefusal());
}

} // namespace
} // namespace quenta

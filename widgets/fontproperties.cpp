/*
 * Builds a dialog of read-only fields once, then rewrites them from one entry of a copied face
 * list whenever the chosen row changes. The row number links the list widget to m_faces, so both
 * must keep the same order. The constructor creates the fields before it connects showFace, which
 * writes to them. Texts of several lines report a height for a given width, and showFace asks the
 * layout for the resulting height to decide whether the window must grow.
 */
#include "widgets/fontproperties.h"

#include "platform/fontobject.h"
#include "platform/shell.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kNotStated = QStringLiteral("not stated");

QString orNotStated(const QString &text)
{
    return text.isEmpty() ? kNotStated : text;
}

// The unreadable case comes first, so that a file that could not be read is not described as a
// symbol font. Otherwise each coverage entry becomes one line.
QString codePagesText(const platform::FaceFacts &face, bool drawnByByte)
{
    if (!face.readable) return {};
    if (drawnByByte || !face.unicodeMap)
        return QStringLiteral("A symbol font: each code shows the font's own glyph, whatever the code page.");
    QStringList lines;
    for (const platform::CodePageCoverage &page : face.coverage)
        lines << platform::coverageText(page);
    return lines.join(u'\n');
}

// A read-only text as tall as its lines at the width it is given, so that it shows whole with no
// scroll bar; a text longer than the ten code pages' lines (a whole licence) scrolls instead, so
// that the window keeps within a screen.
class FactText : public QPlainTextEdit
{
public:
    explicit FactText(QWidget *parent)
        : QPlainTextEdit(parent)
    {
        // Its height is its text's: the room the window has over goes to none of the texts.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Without this flag the layout would not ask heightForWidth and would go by the editor's
        // general size hint.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Breaks the text in layouts of its own, so the answer holds for a width the view does not
    // have yet. With a frame of 1 and a margin of 4, a width of 300 leaves 290 for each line;
    // three lines of 16 then give 48 + 8 + 1 + 2 = 59.
    int heightForWidth(int width) const override
    {
        constexpr int kMostLines = 10;
        const qreal margin = document()->documentMargin();
        const qreal lineWidth = width - 2 * frameWidth() - 2 * margin;
        QTextOption option = document()->defaultTextOption();
        option.setWrapMode(wordWrapMode());
        qreal textHeight = 0;
        int lines = 0;
        // An empty text still splits into one empty paragraph, which lays out as one line, so a
        // blank field keeps a line's height.
        const QStringList paragraphs = toPlainText().split(u'\n');
        for (const QString &paragraph : paragraphs) {
            QTextLayout layout(paragraph, document()->defaultFont());
            layout.setTextOption(option);
            layout.beginLayout();
            // The count runs on across paragraphs: after seven lines in the first, the second adds
            // at most three.
            for (QTextLine line = layout.createLine(); line.isValid() && lines < kMostLines;
                 line = layout.createLine(), ++lines) {
                // As the view lays its lines out: one under the other, leading included.
                line.setLeadingIncluded(true);
                // Setting the width is what breaks the line, so its height is read only
                // afterwards.
                line.setLineWidth(lineWidth);
                textHeight += line.height();
            }
            layout.endLayout();
        }
        // The view scrolls once its lines reach within a margin and a pixel of its foot.
        return int(std::ceil(textHeight + 2 * margin)) + 1 + 2 * frameWidth();
    }
};

} // namespace

FontProperties::FontProperties(
    const QString &family, const QList<platform::FaceFacts> &faces, bool drawnByByte, QWidget *parent)
    : QDialog(parent)
    , m_faces(faces)
    , m_drawnByByte(drawnByByte)
    , m_form(new QFormLayout)
    , m_faceList(new QListWidget(this))
{
    setObjectName(QStringLiteral("FontPropertiesD"));
    setWindowTitle(QStringLiteral("%1 Properties").arg(family));
    auto *layout = new QVBoxLayout(this);

    auto *heading = new QLabel(family, this);
    heading->setObjectName(QStringLiteral("FamilyL"));
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    // "Default" names no family of its own: say which one it is drawn in.
    if (!faces.isEmpty() && platform::isDefaultFaceName(family)) {
        auto *drawnIn = new QLabel(QStringLiteral("Drawn in %1").arg(faces.constFirst().family), this);
        drawnIn->setObjectName(QStringLiteral("DrawnInL"));
        drawnIn->setTextFormat(Qt::PlainText);
        layout->addWidget(drawnIn);
    }

    auto *facesLabel
        = new QLabel(faces.isEmpty() ? QStringLiteral("No font file of this family is installed.")
                                     : QStringLiteral("&Faces:"),
            this);
    layout->addWidget(facesLabel);
    m_faceList->setObjectName(QStringLiteral("FacesLB"));
    m_faceList->setAccessibleName(QStringLiteral("Faces"));
    facesLabel->setBuddy(m_faceList);
    // Rows follow the order of m_faces, since showFace uses the row as an index. Style Bold in
    // /fonts/a.ttf reads "Bold (a.ttf)".
    for (const platform::FaceFacts &face : faces) {
        m_faceList->addItem(
            QStringLiteral("%1 (%2)").arg(orNotStated(face.style), QFileInfo(face.path).fileName()));
    }
    // Five rows show before the list scrolls: rows of 18 in a frame of 1 give 92.
    m_faceList->setMaximumHeight(m_faceList->sizeHintForRow(0) * 5 + 2 * m_faceList->frameWidth());
    m_faceList->setVisible(!faces.isEmpty());
    layout->addWidget(m_faceList);

    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The form was made without a parent; the dialog's layout takes ownership of it here.
    layout->addLayout(m_form);
    m_style = addLine(QStringLiteral("&Style:"), "StyleE");
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("FileE"));
    m_path->setReadOnly(true);
    m_path->setAccessibleName(QStringLiteral("File"));
    m_copyPath = new QPushButton(QStringLiteral("&Copy"), this);
    m_copyPath->setObjectName(QStringLiteral("CopyFileB"));
    m_copyPath->setAccessibleName(QStringLiteral("Copy the file's path"));
    // Push buttons in a dialog are auto-default, so Enter in a field could otherwise press this
    // one and replace the clipboard's text.
    m_copyPath->setAutoDefault(false);
    connect(m_copyPath, &QPushButton::clicked, this, [this] { platform::copyText(m_path->text()); });
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_copyPath);
    // A form row that holds a layout gets no buddy from its caption, so the label is made by hand
    // to let its shortcut reach the path.
    auto *pathLabel = new QLabel(QStringLiteral("F&ile:"), this);
    pathLabel->setBuddy(m_path);
    m_form->addRow(pathLabel, pathRow);
    m_format = addLine(QStringLiteral("F&ormat:"), "FormatE");
    m_version = addLine(QStringLiteral("&Version:"), "VersionE");
    m_copyright = addText(QStringLiteral("Co&pyright:"), "CopyrightM");
    m_licence = addText(QStringLiteral("&Licence:"), "LicenceM");
    m_licenceUrl = addLine(QStringLiteral("Licence &URL:"), "LicenceUrlE");
    m_designer = addLine(QStringLiteral("&Designer:"), "DesignerE");
    m_vendor = addLine(QStringLiteral("V&endor:"), "VendorE");
    m_glyphs = addLine(QStringLiteral("&Glyphs:"), "GlyphsE");
    m_codePages = addText(QStringLiteral("Code p&ages:"), "CodePagesM");

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_faceList, &QListWidget::currentRowChanged, this, &FontProperties::showFace);
    m_faceList->setCurrentRow(0);
    // With no faces the row stays -1 and no change is signalled, so this direct call sets the
    // fields for that case.
    showFace(m_faceList->currentRow());
    // showFace only grows the window; this also brings the height down to what the first face
    // needs.
    resize(520, heightForWidth(520));
}

QLineEdit *FontProperties::addLine(const QString &caption, const char *name)
{
    auto *line = new QLineEdit(this);
    line->setObjectName(QLatin1String(name));
    line->setReadOnly(true);
    // The caption serves twice: "Licence &URL:" labels the row with a shortcut and names the field
    // "Licence URL".
    line->setAccessibleName(QString(caption).remove(u'&').remove(u':'));
    m_form->addRow(caption, line);
    return line;
}

QPlainTextEdit *FontProperties::addText(const QString &caption, const char *name)
{
    auto *text = new FactText(this);
    text->setObjectName(QLatin1String(name));
    text->setReadOnly(true);
    text->setTabChangesFocus(true);
    // Must follow setReadOnly, which sets these flags itself and would drop selection by keyboard.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setAccessibleName(QString(caption).remove(u'&').remove(u':'));
    m_form->addRow(caption, text);
    return text;
}

// Any row is accepted. No face leaves the style and format blank, an unreadable one says so under
// format, and a readable one shows "not stated" for each empty text.
void FontProperties::showFace(int row)
{
    const platform::FaceFacts face = m_faces.value(row);
    const bool known = row >= 0 && row < m_faces.size();
    m_style->setText(known ? orNotStated(face.style) : QString());
    m_path->setText(face.path);
    // setText leaves the cursor at the end, which would scroll a long path's beginning out of
    // sight.
    m_path->setCursorPosition(0);
    m_copyPath->setEnabled(!face.path.isEmpty());
    m_format->setText(!known ? QString()
            : face.readable  ? face.format
                             : QStringLiteral("the file cannot be read"));
    const bool read = known && face.readable;
    m_version->setText(read ? orNotStated(face.version) : QString());
    m_copyright->setPlainText(read ? orNotStated(face.copyright) : QString());
    m_licence->setPlainText(read ? orNotStated(face.licence) : QString());
    m_licenceUrl->setText(read ? orNotStated(face.licenceUrl) : QString());
    m_licenceUrl->setCursorPosition(0);
    m_designer->setText(read ? orNotStated(face.designer) : QString());
    m_vendor->setText(read ? orNotStated(face.vendor) : QString());
    m_glyphs->setText(read ? QString::number(face.glyphs) : QString());
    m_codePages->setPlainText(codePagesText(face, m_drawnByByte));
    // Another face's texts may take more lines: the window grows to show them whole.
    for (QPlainTextEdit *text : {m_copyright, m_licence, m_codePages})
        text->updateGeometry();
    // The height never shrinks, so a window the user enlarged stays so: at 400, a face needing 460
    // makes it 460, and a shorter one afterwards leaves it there.
    if (layout()) resize(width(), std::max(height(), heightForWidth(width())));
}

#include "kit/TFlatEdit.h"

#include "core/FittedText.h"
#include "core/FormValues.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace {
// The drag carries a type of its own and no text, so no field or other program takes it.
const char *const kDragType = "application/x-mensolin-field";

QString accel(QKeySequence::StandardKey key)
{
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    return shortcut.isEmpty() ? QString() : u'\t' + shortcut;
}
} // namespace

TFlatEdit::TFlatEdit(QWidget *parent) : QLineEdit(parent), m_borderColor(colorToQColor(8623776))
{
    setFrame(false);
    setTextMargins(2, 0, 2, 0);
    setAcceptDrops(false);
    setFont(fieldFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    // A text set by the program shows from its start, as the system's edit fields show it;
    // QLineEdit would scroll to its end, hiding the leading digits of a long result.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified())
            setCursorPosition(0);
    });
}

QFont TFlatEdit::fieldFont() { return makeFont("Liberation Sans", 11); }

void TFlatEdit::setBorderColor(const QColor &color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

QColor TFlatEdit::color() const { return palette().color(QPalette::Base); }

void TFlatEdit::setColor(const QColor &color)
{
    if (color == this->color())
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

QColor TFlatEdit::fontColor() const { return palette().color(QPalette::Text); }

void TFlatEdit::setFontColor(const QColor &color)
{
    if (color == fontColor())
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void TFlatEdit::setArrowCursor(bool arrow)
{
    m_arrowCursor = arrow;
    setCursor(arrow ? Qt::ArrowCursor : Qt::IBeamCursor);
}

bool TFlatEdit::isNavigationKey(const QKeyEvent *event)
{
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,
        QKeySequence::Copy,
    };
    for (const QKeySequence::StandardKey key : keys)
        if (event->matches(key))
            return true;
    return false;
}

bool TFlatEdit::movesBetweenControls(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QRect TFlatEdit::textArea() const
{
    // QLineEdit's own layout: the contents less the text margins, and its fixed inner margins
    // of 2 pixels across and 1 down.
    return contentsRect().marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
}

void TFlatEdit::paintEvent(QPaintEvent *event)
{
    // QLineEdit scrolls a text once it and the one-pixel caret no longer fit. Only a read-only
    // field is measured: what is typed keeps its size and scrolls under the caret.
    if (!isReadOnly() || !paintFitted())
        QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setPen(m_borderColor);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TFlatEdit::paintFitted()
{
    const QRect area = textArea();
    const FittedText fitted = FittedText::fit(displayText(), font(), area.width() - 1, 0, 1);
    if (fitted.font.pixelSize() >= font().pixelSize())
        return false;
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const QFontMetrics fm(fitted.font);
    // Centred across the line as QLineEdit centres its own text.
    const QPointF baseline(area.left(),
                           area.top() + (area.height() - fm.height() + 1) / 2 + fm.ascent());
    p.setFont(fitted.font);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(baseline, fitted.text);
    if (!hasSelectedText())
        return true;
    const QFontMetricsF fmf(fitted.font);
    const double from = area.left() + fmf.horizontalAdvance(fitted.text.left(selectionStart()));
    const double to = area.left() + fmf.horizontalAdvance(fitted.text.left(selectionEnd()));
    const QRectF selection(from, area.top(), to - from, area.height());
    p.fillRect(selection, palette().color(QPalette::Highlight));
    p.setClipRect(selection);
    p.setPen(palette().color(QPalette::HighlightedText));
    p.drawText(baseline, fitted.text);
    return true;
}

void TFlatEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // QLineEdit keeps the text scrolled to where the caret was: a long surname would show its
    // end, cut through a letter at the left edge.
    if (movesBetweenControls(event->reason()))
        setCursorPosition(0);
}

void TFlatEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            editPaste(QGuiApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (!isReadOnly())
            editCut();
        return;
    }
    if (m_upperCase && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&upper);
        event->setAccepted(upper.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TFlatEdit::mousePressEvent(QMouseEvent *event)
{
    if (m_autoDrag && event->button() == Qt::LeftButton) {
        startDrag();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TFlatEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The X11 selection paste of the middle button is one more way to insert text.
    if (event->button() == Qt::MiddleButton) {
        if (!isReadOnly() && QGuiApplication::clipboard()->supportsSelection())
            editPaste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    if (m_autoDrag && event->button() == Qt::LeftButton)
        return;
    QLineEdit::mouseReleaseEvent(event);
}

void TFlatEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_autoDrag && event->button() == Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void TFlatEdit::startDrag()
{
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(kDragType, QByteArray());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

QMenu *TFlatEdit::createEditMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName("EditMenu");
    const bool editable = !isReadOnly();
    const bool typing = acceptsTyping();
    const bool selected = hasSelectedText();
    const auto qt = [](const char *text) { return QCoreApplication::translate("QLineEdit", text); };

    // Named as Qt names the actions of its own edit menu.
    const auto add = [this, menu](const char *name, const QString &text, bool enabled,
                                  auto &&slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(QLatin1StringView(name));
        a->setEnabled(enabled);
    };
    add("edit-undo", qt("&Undo") + accel(QKeySequence::Undo), typing && isUndoAvailable(),
        [this] { undo(); });
    add("edit-redo", qt("&Redo") + accel(QKeySequence::Redo), typing && isRedoAvailable(),
        [this] { redo(); });
    menu->addSeparator();
    add("edit-cut", qt("Cu&t") + accel(QKeySequence::Cut), typing && selected,
        [this] { editCut(); });
    add("edit-copy", qt("&Copy") + accel(QKeySequence::Copy), selected, [this] { copy(); });
    add("edit-paste", qt("&Paste") + accel(QKeySequence::Paste),
        typing && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { editPaste(QGuiApplication::clipboard()->text()); });
    add("edit-delete", qt("Delete"), editable && !text().isEmpty() && selected,
        [this] { editDelete(); });
    menu->addSeparator();
    add("select-all", qt("Select All") + accel(QKeySequence::SelectAll),
        !text().isEmpty() && selectedText() != text(), [this] { selectAll(); });
    return menu;
}

void TFlatEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click gives the field the focus, as the system's edit fields do.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    QMenu *menu = createEditMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void TFlatEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = FittedText::withBlanks(m_upperCase ? event->commitString().toUpper()
                                                              : event->commitString());
    if (commit == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The text being composed shows as the input method draws it; only what it commits is ours.
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void TFlatEdit::editPaste(const QString &text)
{
    // A line edit stores a pasted line break or tab as it comes, and every reader of the text
    // (the sheet, the saved page's name) would get it.
    const QString line = FittedText::withBlanks(text);
    insert(m_upperCase ? line.toUpper() : line);
}

void TFlatEdit::editCut() { cut(); }

void TFlatEdit::editDelete() { del(); }

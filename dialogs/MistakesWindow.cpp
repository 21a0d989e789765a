// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/MistakesWindow.h"

#include "engine/HoldJudge.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace kestrel::dialogs {

QString ShortCardText(Card card) {
    if (card.IsJoker())
        return QStringLiteral("Joker");
    static const std::array<const char*, 13> ranks = {"A", "2", "3",  "4", "5", "6", "7",
                                                      "8", "9", "10", "J", "Q", "K"};
    static const std::array<char16_t, 4> suits = {u'\u2660', u'\u2666', u'\u2663', u'\u2665'};
    return QLatin1String(ranks[size_t(card.Rank() - 1)]) +
           QChar(suits[size_t(static_cast<int>(card.SuitOf()))]);
}

QString HandWithHold(std::span<const uint8_t, kSlotCount> faces, unsigned hold) {
    QStringList cards;
    for (size_t i = 0; i < faces.size(); ++i) {
        const QString text = ShortCardText(Card{faces[i]});
        cards.append((hold & (1u << i)) ? QLatin1Char('[') + text + QLatin1Char(']') : text);
    }
    return cards.join(QLatin1Char(' '));
}

QString MistakeLine(const StrategyMistake& mistake) {
    const HoldJudgement& j = mistake.judgement;
    return QStringLiteral("Hand %1: %2 \u2014 best: %3 \u2014 cost %4 coins")
        .arg(mistake.handNumber)
        .arg(HandWithHold(j.faces, j.hold), HandWithHold(j.faces, j.bestHold),
             QLocale::system().toString(mistake.costInCoins, 'f', 2));
}

MistakesWindow::MistakesWindow(std::vector<StrategyMistake> mistakes, QWidget* parent)
    : QDialog(parent), mistakes_(std::move(mistakes)) {
    setWindowTitle(QStringLiteral("Brindle - Mistakes"));
    setWindowModality(Qt::WindowModal);

    auto* intro = new QLabel(
        mistakes_.empty()
            ? QStringLiteral("No mistakes so far: every hold of the run was the best.")
            : QStringLiteral("The costliest mistakes of the run. Held cards are in brackets; "
                             "pick one to see every hold of its hand."),
        this);
    intro->setWordWrap(true);

    list_ = new QListWidget(this);
    list_->setAccessibleName(QStringLiteral("Costliest mistakes"));
    for (const StrategyMistake& mistake : mistakes_)
        list_->addItem(MistakeLine(mistake));
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 24);

    holds_ = new QTableWidget(0, 3, this);
    holds_->setAccessibleName(QStringLiteral("Every hold of the hand, best first"));
    holds_->setHorizontalHeaderLabels(
        {QStringLiteral("Keys"), QStringLiteral("Cards kept"), QStringLiteral("Return a coin")});
    holds_->verticalHeader()->setVisible(false);
    holds_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    holds_->setSelectionBehavior(QAbstractItemView::SelectRows);
    holds_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* panes = new QHBoxLayout;
    panes->addWidget(list_, 3);
    panes->addWidget(holds_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(panes, 1);
    layout->addWidget(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, &MistakesWindow::ShowHoldsOf);
    if (!mistakes_.empty())
        list_->setCurrentRow(0);
    resize(900, 480);
}

void MistakesWindow::ShowHoldsOf(int row) {
    holds_->setRowCount(0);
    if (row < 0 || size_t(row) >= mistakes_.size())
        return;
    const StrategyMistake& mistake = mistakes_[size_t(row)];
    const GameHandAnalysis analysis = AllHoldsOf(mistake);
    holds_->setRowCount(int(analysis.holds.size()));
    const QLocale locale = QLocale::system();
    for (size_t i = 0; i < analysis.holds.size(); ++i) {
        const auto& outcome = analysis.holds[i];
        const QString keys = QString::fromStdString(HoldKeys(outcome.hold));
        QString kept;
        for (size_t s = 0; s < analysis.faces.size(); ++s)
            if (outcome.hold & (1u << s))
                kept += (kept.isEmpty() ? QString() : QStringLiteral(" ")) +
                        ShortCardText(Card{analysis.faces[s]});
        auto* keysItem = new QTableWidgetItem(keys.isEmpty() ? QStringLiteral("none") : keys);
        auto* keptItem =
            new QTableWidgetItem(kept.isEmpty() ? QStringLiteral("(draw five)") : kept);
        auto* valueItem = new QTableWidgetItem(locale.toString(outcome.expectedValue, 'f', 4));
        valueItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The hold made and the best are marked in words, for the eye and
        // for a screen reader alike.
        if (i == 0)
            keptItem->setText(keptItem->text() + QStringLiteral("  (best)"));
        if (outcome.hold == mistake.judgement.hold)
            keptItem->setText(keptItem->text() + QStringLiteral("  (yours)"));
        holds_->setItem(int(i), 0, keysItem);
        holds_->setItem(int(i), 1, keptItem);
        holds_->setItem(int(i), 2, valueItem);
    }
    holds_->resizeColumnToContents(0);
    holds_->resizeColumnToContents(2);
}

} // namespace kestrel::dialogs

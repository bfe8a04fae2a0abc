/*
 * Queries over one laid-out page: texts() gathers the non-empty text items and sorts them into
 * reading order, while find and findNamed return the first item whose text matches exactly or
 * whose name matches without regard to case, or null when none does.
 */
#include "reports/engine/pagemodel.h"

#include <algorithm>

namespace tervano::reports {

QStringList Page::texts() const
{
    std::vector<const PageItem*> sorted;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(), [](const PageItem* a, const PageItem* b) {
        // Tops within 0.01 mm of each other count as one row, so items on the same line are
        // ordered by their left edge, and stable_sort keeps equal positions in item order.
        if (std::abs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PageItem* item : sorted)
        out << item->text;
    return out;
}

const PageItem* Page::find(const QString& text) const
{
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

const PageItem* Page::findNamed(const QString& name) const
{
    for (const PageItem& item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

} // namespace tervano::reports

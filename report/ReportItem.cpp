/*
 * Builds a page item whose box stays empty until set.
 */
#include "report/ReportItem.h"

ReportItem::ReportItem(QWidget *parent) : QWidget(parent) {}

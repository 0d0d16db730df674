#pragma once

#include "model/InfoDatum.h"
#include "platform/GridModel.h"

#include <QVariantMap>

// The row sources of the register page's three grids. Each follows its list for as long as it
// lives: the grid keeps one source, and its selection, across every change of the list.

// "업체명": one row per company entry of `uniqueCompanyNames`, known by the company id.
class CompanyNameDataSource : public ListGridModel<QVariantMap> {
public:
    CompanyNameDataSource(const RxList<QVariantMap>& companies, QObject* parent = nullptr);
};

// "지점명": one row per branch entry of `uniqueBranchNames`, known by the branch id.
class BranchNameDataSource : public ListGridModel<QVariantMap> {
public:
    BranchNameDataSource(const RxList<QVariantMap>& branches, QObject* parent = nullptr);
};

// "성함" and "연락처" (grouped with hyphens): one row per member shown, known by the user id.
class CompanyDataSource : public ListGridModel<InfoDatum> {
public:
    CompanyDataSource(const RxList<InfoDatum>& members, QObject* parent = nullptr);
};

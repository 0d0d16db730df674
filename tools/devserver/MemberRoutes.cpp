#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {
FakeReply json(const QJsonObject& o, int status = 200) {
    return FakeReply::json(QJsonDocument(o), status);
}

FakeReply refusal(const QString& message, int status = 200) {
    return json({{"success", false}, {"message", message}}, status);
}

QJsonObject directoryRow(DemoData& data, const DemoMember& m) {
    const DemoCompany company = *data.companyById(m.companyId);
    const DemoBranch branch = *data.branchById(m.branchId);
    const DemoAddress pickup = data.pickupAddressOf(m);
    return {
        {"user_id", m.id},
        {"CompanyID", company.id},
        {"BranchID", branch.id},
        {"CompanyName", company.name},
        {"BranchType", branch.type},
        {"BranchName", branch.name},
        {"user_position", m.position},
        {"user_phone_number", m.phone},
        {"user_name", m.name},
        {"user_level", m.level},
        {"user_id_number", ""},
        {"user_address", m.address.text},
        {"user_address_lat", m.address.lat},
        {"user_address_long", m.address.lng},
        {"user_memo", m.memo},
        {"user_drive_license", m.driveLicense},
        {"CompanyLevel", company.level},
        {"user_regidate", DemoData::serverTime(m.registered)},
        {"BranchAddress", branch.address.text},
        {"BranchAddressLat", branch.address.lat},
        {"BranchAddressLong", branch.address.lng},
        {"one_of_address", pickup.text},
        {"one_of_lat", pickup.lat},
        {"one_of_long", pickup.lng},
        {"upperAddrName", pickup.upper},
        {"middleAddrName", pickup.middle},
        {"lowerAddrName", pickup.lower},
        {"detailAddrName", pickup.detail},
    };
}

// The register's text columns are NULL where nothing was entered.
QJsonValue textOrNull(const QString& s) {
    return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
}

QJsonObject registerRow(const DemoCompany& c, const DemoBranch* b) {
    QJsonObject row{{"CompanyID", c.id},
                    {"CompanyName", c.name},
                    {"CompanyLevel", c.level},
                    {"hasAdditionalInfo", c.additionalNames.isEmpty() ? 0 : 1}};
    const QStringList branchKeys = {
        "BranchType",        "BranchID",      "BranchName",     "BranchAddress", "BranchAddressLat",
        "BranchAddressLong", "upperAddrName", "middleAddrName", "lowerAddrName", "detailAddrName"};
    if (!b) {
        for (const QString& key : branchKeys)
            row.insert(key, QJsonValue::Null);
        return row;
    }
    row.insert("BranchType", b->type);
    row.insert("BranchID", b->id);
    row.insert("BranchName", b->name);
    row.insert("BranchAddress", textOrNull(b->address.text));
    row.insert("BranchAddressLat", textOrNull(b->address.lat));
    row.insert("BranchAddressLong", textOrNull(b->address.lng));
    row.insert("upperAddrName", textOrNull(b->address.upper));
    row.insert("middleAddrName", textOrNull(b->address.middle));
    row.insert("lowerAddrName", textOrNull(b->address.lower));
    row.insert("detailAddrName", textOrNull(b->address.detail));
    return row;
}

bool isPhoneNumber(const QString& digits) {
    return digits.size() >= 9 && digits.size() <= 11 && digits.startsWith(u'0');
}

const QStringList kBranchTypes = {"계약업체", "일반계약", "일반업체"};
} // namespace

void addMemberRoutes(FakeServer& server, DemoData& data) {
    // Customers first, then the office; each by company, branch and member.
    server.setHandler("/companies/getCompanyInfo", [&data](const RecordedRequest&) {
        QList<DemoMember> sorted = data.members;
        std::stable_sort(sorted.begin(), sorted.end(), [&data](const auto& a, const auto& b) {
            const int la = data.companyById(a.companyId)->level;
            const int lb = data.companyById(b.companyId)->level;
            return std::tuple(-la, a.companyId, a.branchId, a.id) <
                   std::tuple(-lb, b.companyId, b.branchId, b.id);
        });
        QJsonArray rows;
        for (const DemoMember& m : sorted)
            rows.append(directoryRow(data, m));
        return json({{"success", true}, {"infoData", rows}});
    });

    // One row per branch, the company's columns repeated; a company without branches once.
    server.setHandler("/companies/getAllCompanyInfo", [&data](const RecordedRequest&) {
        QJsonArray rows;
        for (const DemoCompany& c : data.companies) {
            bool any = false;
            for (const DemoBranch& b : data.branches) {
                if (b.companyId != c.id)
                    continue;
                rows.append(registerRow(c, &b));
                any = true;
            }
            if (!any)
                rows.append(registerRow(c, nullptr));
        }
        return json({{"success", true}, {"infoData", rows}});
    });

    server.setHandler("/companies/checkHasAdditionalInfo", [&data](const RecordedRequest& r) {
        const DemoCompany* c = data.companyById(r.formValue("company_id").toInt());
        if (!c)
            return refusal("등록되지 않은 업체입니다.");
        if (c->additionalNames.isEmpty())
            return refusal("추가 정보가 없는 업체입니다.");
        QJsonObject labels;
        for (int k = 1; k <= 6; ++k)
            labels.insert(QStringLiteral("additional_info%1_name").arg(k),
                          c->additionalNames.value(k - 1));
        return json({{"success", true}, {"data", labels}});
    });

    // A requester typed into the order form: the company and branch are taken by id, else by
    // name, and made when there is none yet.
    server.setHandler("/users/addNewCustomer", [&data](const RecordedRequest& r) {
        const QString name = r.formValue("user_name").trimmed();
        const QString phone = DemoData::digits(r.formValue("user_phone_number"));
        const QString companyName = r.formValue("company_name").trimmed();
        const QString branchName = r.formValue("branch_name").trimmed();
        const QString branchType = r.formValue("branch_type");
        if (name.isEmpty() || companyName.isEmpty() || branchName.isEmpty())
            return refusal("업체명, 지점명, 이름을 입력해 주세요.", 400);
        if (!isPhoneNumber(phone))
            return refusal("전화번호가 올바르지 않습니다.", 400);
        if (data.memberByPhone(phone))
            return refusal("이미 등록된 전화번호입니다.");

        DemoCompany* company = data.companyById(r.formValue("company_id").toInt());
        if (!company || company->level != 1)
            company = data.companyByName(companyName);
        if (company && company->level != 1)
            return refusal("고객 업체가 아닙니다.");
        if (!company) {
            data.companies << DemoCompany{data.nextCompanyId(), companyName, 1, {}};
            company = &data.companies.last();
        }
        const int companyId = company->id;
        DemoBranch* branch = data.branchById(r.formValue("branch_id").toInt());
        if (!branch || branch->companyId != companyId)
            branch = data.branchByName(companyId, branchName);
        if (!branch) {
            data.branches << DemoBranch{data.nextBranchId(),
                                        companyId,
                                        branchName,
                                        kBranchTypes.contains(branchType) ? branchType : "일반업체",
                                        {}};
            branch = &data.branches.last();
        }
        DemoMember m;
        m.id = data.nextMemberId();
        m.companyId = companyId;
        m.branchId = branch->id;
        m.name = name;
        m.phone = phone;
        m.registered = QDateTime::currentDateTimeUtc();
        data.members << m;
        return json({{"success", true},
                     {"user_id", m.id},
                     {"branch_id", m.branchId},
                     {"company_id", companyId}});
    });
}

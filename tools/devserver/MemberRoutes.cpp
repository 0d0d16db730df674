#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {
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
        {"user_id_number", m.idNumber},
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

// The value of a key of a form or a JSON body, whichever the request carries.
QString field(const RecordedRequest& r, const QString& key) {
    if (r.header("content-type").startsWith("application/json")) {
        const QJsonValue v = r.json().object().value(key);
        return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
    }
    return r.formValue(key);
}

// An address as a register body sends it: its text, coordinates and four parts.
DemoAddress addressOf(const RecordedRequest& r, const QString& text, const QString& lat,
                      const QString& lng) {
    return {field(r, text).trimmed(),
            field(r, lat),
            field(r, lng),
            field(r, "upperAddrName"),
            field(r, "middleAddrName"),
            field(r, "lowerAddrName"),
            field(r, "detailAddrName")};
}

// Replies to a deletion: the bare text true or false.
FakeReply verdict(bool deleted) {
    return FakeReply::text(deleted ? "true" : "false");
}

// The labels of the additional order fields as a company body sends them: none unless asked for.
QStringList additionalNamesOf(const RecordedRequest& r) {
    QStringList names;
    if (r.formValue("saveOrNot") != "1")
        return names;
    for (int k = 1; k <= 6; ++k)
        if (const QString name =
                r.formValue(QStringLiteral("additionalInfoName%1").arg(k)).trimmed();
            !name.isEmpty())
            names << name;
    return names;
}

// What is wrong with a branch body for `companyId`; empty when it can be stored. `self` is the
// branch being edited, which may keep its own name.
QString branchProblem(DemoData& data, const RecordedRequest& r, int companyId, int self) {
    if (!data.companyById(companyId))
        return "등록되지 않은 업체입니다.";
    const QString name = r.formValue("BranchName").trimmed();
    if (name.isEmpty())
        return "지점명을 입력해 주세요.";
    if (const DemoBranch* same = data.branchByName(companyId, name); same && same->id != self)
        return "이미 등록된 지점명입니다.";
    const DemoAddress place =
        addressOf(r, "BranchAddress", "BranchAddressLat", "BranchAddressLong");
    if (place.text.isEmpty() != place.lat.isEmpty())
        return "주소를 검색해 선택해 주세요.";
    return {};
}

// What is wrong with a user body; empty when it can be stored. `self` is the member being
// edited, who may keep their own phone number.
QString memberProblem(DemoData& data, const RecordedRequest& r, int self) {
    const DemoBranch* branch = data.branchById(field(r, "branch_id").toInt());
    if (!branch || branch->companyId != field(r, "company_id").toInt())
        return "업체와 지점을 선택해 주세요.";
    if (field(r, "user_name").trimmed().isEmpty())
        return "이름을 입력해 주세요.";
    const QString phone = DemoData::digits(field(r, "user_phone_number"));
    if (!isPhoneNumber(phone))
        return "전화번호가 올바르지 않습니다.";
    if (const DemoMember* same = data.memberByPhone(phone); same && same->id != self)
        return "이미 등록된 전화번호입니다.";
    const QString level = field(r, "user_level");
    if (!level.isEmpty() && (level.toInt() < 1 || level.toInt() > 10))
        return "레벨이 올바르지 않습니다.";
    const DemoAddress place = addressOf(r, "user_address", "user_address_lat", "user_address_long");
    if (place.text.isEmpty() != place.lat.isEmpty())
        return "주소를 검색해 선택해 주세요.";
    return {};
}

void writeMember(DemoMember& m, const RecordedRequest& r) {
    m.companyId = field(r, "company_id").toInt();
    m.branchId = field(r, "branch_id").toInt();
    m.name = field(r, "user_name").trimmed();
    m.phone = DemoData::digits(field(r, "user_phone_number"));
    m.position = field(r, "user_position");
    m.level = field(r, "user_level").isEmpty() ? 1 : field(r, "user_level").toInt();
    m.memo = field(r, "user_memo");
    m.driveLicense = DemoData::digits(field(r, "user_drive_license"));
    m.idNumber = field(r, "user_id_number");
    m.address = addressOf(r, "user_address", "user_address_lat", "user_address_long");
}
} // namespace

// Adding, editing and deleting companies, branches and users, refused where the real server
// refuses: a record that others still belong to stays.
void addRegisterRoutes(FakeServer& server, DemoData& data) {
    server.setHandler("/companies/addNewCompany", [&data](const RecordedRequest& r) {
        const QString name = r.formValue("CompanyName").trimmed();
        if (name.isEmpty())
            return refusal("업체명을 입력해 주세요.");
        if (data.companyByName(name))
            return refusal("이미 등록된 업체명입니다.");
        data.companies << DemoCompany{data.nextCompanyId(), name, 1, additionalNamesOf(r)};
        return json({{"success", true}});
    });

    server.setHandler("/companies/editCompany", [&data](const RecordedRequest& r) {
        DemoCompany* company = data.companyById(r.formValue("CompanyID").toInt());
        if (!company)
            return refusal("등록되지 않은 업체입니다.");
        const QString name = r.formValue("CompanyName").trimmed();
        if (name.isEmpty())
            return refusal("업체명을 입력해 주세요.");
        if (const DemoCompany* same = data.companyByName(name); same && same->id != company->id)
            return refusal("이미 등록된 업체명입니다.");
        company->name = name;
        company->additionalNames = additionalNamesOf(r);
        return json({{"success", true}});
    });

    server.setHandler("/companies/addNewBranch", [&data](const RecordedRequest& r) {
        const int companyId = r.formValue("CompanyID").toInt();
        if (const QString problem = branchProblem(data, r, companyId, 0); !problem.isEmpty())
            return refusal(problem);
        data.branches << DemoBranch{
            data.nextBranchId(), companyId, r.formValue("BranchName").trimmed(),
            r.formValue("BranchType"),
            addressOf(r, "BranchAddress", "BranchAddressLat", "BranchAddressLong")};
        return json({{"success", true}});
    });

    // A branch may move to another company; its members move with it.
    server.setHandler("/companies/editBranch", [&data](const RecordedRequest& r) {
        DemoBranch* branch = data.branchById(r.formValue("BranchID").toInt());
        if (!branch)
            return refusal("등록되지 않은 지점입니다.");
        const int companyId = r.formValue("CompanyID").toInt();
        if (const QString problem = branchProblem(data, r, companyId, branch->id);
            !problem.isEmpty())
            return refusal(problem);
        branch->companyId = companyId;
        branch->name = r.formValue("BranchName").trimmed();
        branch->type = r.formValue("BranchType");
        branch->address = addressOf(r, "BranchAddress", "BranchAddressLat", "BranchAddressLong");
        for (DemoMember& m : data.members)
            if (m.branchId == branch->id)
                m.companyId = companyId;
        return json({{"success", true}});
    });

    server.setHandler("/users/addNewUser", [&data](const RecordedRequest& r) {
        if (const QString problem = memberProblem(data, r, 0); !problem.isEmpty())
            return refusal(problem);
        DemoMember m;
        m.id = data.nextMemberId();
        writeMember(m, r);
        m.registered = QDateTime::currentDateTimeUtc();
        data.members << m;
        return json({{"success", true}, {"userId", m.id}});
    });

    server.setHandler("/companies/editUser", [&data](const RecordedRequest& r) {
        DemoMember* m = data.memberById(r.formValue("user_id").toInt());
        if (!m)
            return refusal("등록되지 않은 회원입니다.");
        if (const QString problem = memberProblem(data, r, m->id); !problem.isEmpty())
            return refusal(problem);
        writeMember(*m, r);
        return json({{"success", true}});
    });

    // A company with branches and a branch with members are refused.
    server.setHandler("/users/deleteMember", [&data](const RecordedRequest& r) {
        const int id = r.formValue("id").toInt();
        const QString type = r.formValue("type");
        if (type == "company") {
            const bool hasBranches =
                std::any_of(data.branches.begin(), data.branches.end(),
                            [id](const DemoBranch& b) { return b.companyId == id; });
            if (!data.companyById(id) || hasBranches)
                return verdict(false);
            data.companies.removeIf([id](const DemoCompany& c) { return c.id == id; });
            return verdict(true);
        }
        if (type == "branch") {
            const bool hasMembers =
                std::any_of(data.members.begin(), data.members.end(),
                            [id](const DemoMember& m) { return m.branchId == id; });
            if (!data.branchById(id) || hasMembers)
                return verdict(false);
            data.branches.removeIf([id](const DemoBranch& b) { return b.id == id; });
            return verdict(true);
        }
        if (type == "user" && data.memberById(id)) {
            data.members.removeIf([id](const DemoMember& m) { return m.id == id; });
            return verdict(true);
        }
        return verdict(false);
    });
}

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

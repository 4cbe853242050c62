/*
 * Walks the object tree of a template and lists the references its components lack.
 * MissingReferences runs Each once per component type. Each finds the instances under the root,
 * has the Audit build a label from the instance, and passes it to the Check overload for that
 * type, which tests the fields one by one. All findings go into one vector that the Audit refers
 * to but does not own. A component type takes part only if it has both a Check overload and an
 * Each call.
 */
#include "WiringAudit.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/track/BangChuyen.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/CheckPoint.h"
#include "game/track/CircleTarget.h"
#include "game/track/Crusher.h"
#include "game/track/MoneyTarget.h"
#include "game/track/PedestalTarget.h"
#include "game/track/PropTarget.h"
#include "game/track/Saw.h"
#include "game/track/SlideRayObject.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/PopMoneyItem.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletDecal.h"
#include "game/weapons/BulletInGun.h"
#include "game/weapons/GunReward.h"

namespace content {

using namespace engine;

namespace {

// Turns failed tests into report lines. Of must run before the tests of a component, because Need
// puts whatever label was set last in front of the field name. The vector belongs to the caller
// and has to outlive this object.
class Audit {
public:
    explicit Audit(std::vector<std::string>& missing) : missing(missing) {}

    template <class T>
    void Of(const T& component) {
        // For a component of type Saw on an object named Blade the label is "Saw 'Blade'", and an
        // unset left field is then reported as "Saw 'Blade'.left".
        owner = BareTypeName<T>() + " '" + component.GetGameObject().Name() + "'";
    }
    void Need(bool present, const char* field) {
        if (!present) {
            missing.push_back(owner + "." + field);
        }
    }
    // A list gives at most one line, however many of its entries are empty. The test for an empty
    // list is needed because all_of is true for an empty range.
    template <class List>
    void NeedAll(const List& list, const char* field) {
        Need(!list.empty() && std::all_of(list.begin(), list.end(),
                                          [](const auto& entry) { return bool(entry); }),
             field);
    }

private:
    std::vector<std::string>& missing;
    std::string owner;
};

// The field name serves both as the member to read and, through #field, as the text of the report,
// so the two cannot drift apart. Both macros expect a variable called audit in scope. The explicit
// bool() also accepts handle types whose conversion to bool is explicit.
#define NEED(object, field) audit.Need(bool((object).field), #field)
#define NEED_ALL(object, field) audit.NeedAll((object).field, #field)

// A template, so that gate types need no common base: a type fits if it has these four members.
// The prop, money and bullet damage gates use it.
template <class Gate>
void Blocks(Audit& audit, const Gate& gate) {
    NEED(gate, woodObject);
    NEED(gate, woodCountText);
    NEED(gate, lockObject);
    NEED(gate, lockCountText);
}

// Shared by the prop and money gates only; the bullet damage gate is checked without these fields.
template <class Gate>
void Sign(Audit& audit, const Gate& gate) {
    NEED(gate, propRenderer);
    NEED(gate, positiveMat);
    NEED(gate, negativeMat);
    NEED(gate, greyMat);
    NEED(gate, tambien);
    NEED(gate, tambienXanh);
    NEED(gate, tambienDo);
    NEED(gate, tambienXam);
}

void Check(Audit& audit, PropTarget& gate) {
    NEED(gate, propTitleText);
    NEED(gate, propCountText);
    // The collider is reached through a method, so this calls Need directly and gives the name
    // without the parentheses that #field would copy.
    audit.Need(gate.boxCollider() != nullptr, "boxCollider");
    Sign(audit, gate);
    Blocks(audit, gate);
}

void Check(Audit& audit, MoneyTarget& gate) {
    NEED(gate, moneyCountText);
    audit.Need(gate.boxCollider() != nullptr, "boxCollider");
    Sign(audit, gate);
    Blocks(audit, gate);
}

// Besides testing each list alone, this compares their sizes, since the three lists are parallel.
// Four icons with four meshes and four numbers pass; five icons with four meshes fail although no
// entry is empty. An empty icon list gives two lines, one for the list and one for the count.
void Check(Audit& audit, BulletDameTarget& gate) {
    NEED(gate, bulletDameText);
    NEED(gate, nextBulletDameText);
    NEED(gate, processBar);
    NEED(gate, bar);
    NEED_ALL(gate, listBullet);
    NEED_ALL(gate, listBulletMesh);
    NEED_ALL(gate, inBulletText);
    // The gate lays out up to four icons.
    audit.Need(gate.listBullet.size() >= 4 &&
                   gate.listBulletMesh.size() == gate.listBullet.size() &&
                   gate.inBulletText.size() == gate.listBullet.size(),
               "four icons with a mesh and a number each");
    Blocks(audit, gate);
}

void Check(Audit& audit, CheckPoint& checkpoint) {
    NEED_ALL(checkpoint, listBullet);
    // Three valid icons satisfy NEED_ALL, so the minimum count needs a test of its own.
    audit.Need(checkpoint.listBullet.size() >= 4, "at least four bullet icons");
    NEED(checkpoint, capacityAddText);
    NEED(checkpoint, image5);
    NEED(checkpoint, image10);
}

void Check(Audit& audit, CircleTarget& target) {
    NEED(target, propCountText);
    NEED_ALL(target, listSpherePiece);
    NEED_ALL(target, material);
    NEED(target, insideObject);
    NEED(target, crackedBall);
    NEED(target, wholesomeBall);
    NEED(target, processBar);
    NEED(target, bar);
    // The piece is tested before it is followed, so an empty entry is reported and not
    // dereferenced. Such an entry also shows up in the listSpherePiece line above. Pieces are not
    // numbered: two without a renderer give two equal lines.
    for (const Ref<Transform>& piece : target.listSpherePiece) {
        audit.Need(piece && piece->GetComponent<MeshRenderer>() != nullptr, "piece renderer");
    }
}

void Check(Audit& audit, PedestalTarget& pedestal) {
    NEED(pedestal, countText);
}

void Check(Audit& audit, Saw& saw) {
    NEED(saw, left);
    NEED(saw, right);
}

void Check(Audit& audit, BangChuyen& strip) {
    NEED_ALL(strip, listArrow);
    NEED(strip, start);
    NEED(strip, end);
}

void Check(Audit& audit, Crusher& crusher) {
    NEED_ALL(crusher, rotation);
}

void Check(Audit& audit, SlideRay& ray) {
    NEED_ALL(ray, listArrow);
    NEED(ray, start);
    NEED(ray, end);
}

void Check(Audit& audit, SlideRayObject& belt) {
    NEED(belt, ray);
}

void Check(Audit& audit, GunReward& reward) {
    NEED_ALL(reward, listGun);
}

void Check(Audit& audit, Bullet& bullet) {
    NEED(bullet, meshRenderer);
}

void Check(Audit& audit, BulletDecal& decal) {
    NEED(decal, bulletDecalEffect);
}

void Check(Audit& audit, Piece& piece) {
    audit.Need(piece.meshRenderer() != nullptr, "meshRenderer");
}

void Check(Audit& audit, PopMoneyItem& coin) {
    audit.Need(coin.rect() != nullptr, "rect");
}

// The member names are spelled as the class declares them, and the macro copies that spelling into
// the report.
void Check(Audit& audit, BulletInGun& cartridge) {
    audit.Need(cartridge.MeshRenderer() != nullptr, "MeshRenderer");
    NEED(cartridge, Bullet);
    NEED(cartridge, BulletMesh);
    NEED(cartridge, dameText);
    NEED(cartridge, ReserverdBullet);
    NEED(cartridge, ReserverdBulletMesh);
    NEED(cartridge, reserverdBulletDameText);
    NEED(cartridge, normalMaterial);
    NEED(cartridge, normalMaterial3);
    NEED(cartridge, highlightMaterial);
    NEED(cartridge, startAnimBullet);
    NEED(cartridge, endAnimBullet);
    NEED(cartridge, startAnimGun);
    NEED(cartridge, endAnimGun);
}

#undef NEED
#undef NEED_ALL

// Check is chosen by overload on T. Of comes first so that the findings carry the label of this
// component and not of the one before it.
template <class T>
void Each(const GameObject& root, Audit& audit) {
    for (T* component : root.GetComponentsInChildren<T>(true)) {
        audit.Of(*component);
        Check(audit, *component);
    }
}

}  // namespace

// Findings are grouped by component type in the order of these calls, not by place in the tree. An
// empty result means that every test passed, or that the tree holds none of these types.
std::vector<std::string> MissingReferences(const GameObject& root) {
    std::vector<std::string> missing;
    Audit audit(missing);
    Each<PropTarget>(root, audit);
    Each<MoneyTarget>(root, audit);
    Each<BulletDameTarget>(root, audit);
    Each<CheckPoint>(root, audit);
    Each<CircleTarget>(root, audit);
    Each<PedestalTarget>(root, audit);
    Each<Saw>(root, audit);
    Each<BangChuyen>(root, audit);
    Each<Crusher>(root, audit);
    Each<SlideRay>(root, audit);
    Each<SlideRayObject>(root, audit);
    Each<GunReward>(root, audit);
    Each<Bullet>(root, audit);
    Each<BulletDecal>(root, audit);
    Each<Piece>(root, audit);
    Each<PopMoneyItem>(root, audit);
    Each<BulletInGun>(root, audit);
    return missing;
}

}  // namespace content

/*
 * Lays out the loading screen on one canvas over a camera of the same background colour. The label
 * and the pictures are handed to the Loading component through its fields, the pictures in
 * left-to-right order.
 */
#include "content/scenes/LoadingSceneBuilder.h"

#include <string>

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/screens/Loading.h"

namespace content {

using namespace engine;

namespace {

using B = UiBuilder;

}  // namespace

void LoadingSceneBuilder::BuildCamera() {
    GameObject::Create("Camera").AddComponent<Camera>().backgroundColour = kBackground;
}

void LoadingSceneBuilder::Build(Scene&) {
    BuildCamera();
    GameObject& root = GameObject::CreateWith<RectTransform>("LoadingCanvas");
    root.AddComponent<Canvas>();
    Loading& loading = root.AddComponent<Loading>();
    Transform& canvas = root.GetTransform();
    B::Backdrop(B::Filling("Background", canvas), kBackground);
    B::Write(B::Element("Title", canvas, {0.5f, 0.5f}, {0.f, 420.f}, {1000.f, 160.f}),
             "CHAMBER RUN", 110, true);
    loading.loadingText =
        B::Write(B::Element("LoadingText", canvas, {0.5f, 0.f}, {0.f, 360.f}, {800.f, 100.f}),
                 loading.loadingString, 64, false);
    for (int i = 0; i < kPictures; ++i) {
        const std::string name = "Loading" + std::to_string(i + 1);
        // The middle picture sits at the centre: i = 0, 1, 2 gives x = -300, 0, 300, so pictures
        // 240 wide stand 60 apart. The i - 1 centres a row of three only.
        RectTransform& rect =
            B::Element(name, canvas, {0.5f, 0.5f}, {(i - 1) * 300.f, 0.f}, {240.f, 240.f});
        Image& picture = B::Paint(rect, kPictureTints[i]);
        // Object and sprite share the name, so i = 0 loads "Textures/Loading1".
        picture.sprite = Resources::Load<Sprite>("Textures/" + name);
        picture.preserveAspect = true;
        rect.GetGameObject().SetActive(false);
        loading.loadingImage.emplace_back(rect.GetGameObject());
    }
}

}  // namespace content

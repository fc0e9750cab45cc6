import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.ComponentsTest

Item {
    id: root
    width: 760
    height: 520

    ManualFeedbackClock { id: testClock }

    // The drawn icon beside the item-built one, on the same background.
    Component {
        id: iconPair
        Rectangle {
            property var props: ({})
            width: 240
            height: 110
            color: Theme.tokens.colors.background02
            CommunityIcon { x: 4; y: 4; icon: props.icon || ""; name: props.name; size: props.size; radius: props.radius }
            ItemBuiltCommunityIcon { x: 120; y: 4; icon: props.icon || ""; name: props.name; size: props.size; radius: props.radius }
        }
    }

    // A faded icon, the item faded as a whole beside it, and the same icon at full strength.
    Component {
        id: fadedTrio
        Rectangle {
            property var props: ({})
            width: 200
            height: 60
            color: Theme.tokens.colors.background03
            CommunityIcon { x: 4; y: 4; icon: props.icon || ""; name: props.name; size: 48; radius: 16; contentOpacity: 0.3 }
            CommunityIcon { x: 68; y: 4; icon: props.icon || ""; name: props.name; size: 48; radius: 16; opacity: 0.3 }
            CommunityIcon { x: 132; y: 4; icon: props.icon || ""; name: props.name; size: 48; radius: 16 }
        }
    }

    Rectangle {
        id: gallery
        width: 760
        height: 500
        color: Theme.tokens.colors.background02
        Column {
            x: 16; y: 16
            spacing: 16
            Row {
                spacing: 12
                Avatar { id: plain; url: "images/avatar/a.png"; size: 40 }
                Avatar { id: outer; url: "images/avatar/b.png"; size: 40; borderWidth: 2; backgroundColor: "#FF38C585" }
                Avatar { id: inner; url: "images/avatar/b.png"; size: 40; borderWidth: 2; innerBorder: true; backgroundColor: "#FF38C585" }
                Avatar { id: nft; url: "images/avatar/c.png,images/avatar/a.png"; isNft: true; showNftTag: true; nftTagSize: 16; size: 48; borderWidth: 2 }
                Avatar { url: ""; size: 40 }
                Avatar { url: "images/avatar/a.png"; size: 40; radius: 8; cdnSize: 240 }
            }
            Row {
                spacing: 12
                Repeater {
                    model: [
                        { type: 0, flags: 0 }, { type: 0, flags: 1 }, { type: 1, flags: 0 }, { type: 5, flags: 0 },
                        { type: 6, flags: 0 }, { type: 7, flags: 0 }, { type: 7, flags: 1 }, { type: 13, flags: 0 },
                        { type: 15, flags: 0 }, { type: 127, flags: 0 }
                    ]
                    ChannelIcon {
                        required property var modelData
                        channelId: "c" + index
                        required property int index
                        type: modelData.type
                        flags: modelData.flags
                        size: 24
                    }
                }
                ChannelIcon { id: inCallVoice; type: 1; inCall: true; size: 24; clock: testClock }
                ChannelIcon { id: inCallText; type: 0; inCall: true; size: 24 }
            }
            Row {
                spacing: 12
                CommunityIcon { id: hello; name: "Hello World"; size: 48; radius: 12 }
                CommunityIcon { id: big; name: "Hello World"; size: 96; radius: 24 }
                CommunityIcon { name: "my-guild 2"; size: 48; radius: -4 }
                CommunityIcon { name: "一二三四五六七八"; size: 48; radius: 24 }
                CommunityIcon { name: "🎮 night"; size: 48; radius: 12 }
                CommunityIcon { id: empty; name: ""; size: 48; radius: 12 }
                CommunityIcon { icon: "images/icon/k.png"; name: "K"; size: 48; radius: 12 }
            }
            Row {
                spacing: 12
                CommunityBanner { id: ownBanner; width: 200; bannerImage: "images/icon/k.png"; flags: 4 }
                CommunityBanner { id: noFlag; width: 200; bannerImage: "images/icon/k.png"; flags: 0 }
                Item {
                    width: 200; height: 100
                    clip: true
                    Rectangle { anchors.fill: parent; color: "#FF1C211F" }
                    BlurredBg { anchors.fill: parent; designWidth: 375; ovalOpacity: 0.8; blurSigma: 60 }
                }
                Item {
                    width: 100; height: 100
                    clip: true
                    BlurredBackgroundWidget {
                        anchors.fill: parent
                        assetPath: ":/qt-project.org/imports/Korvella/Design/assets/svg/QR Code Backgroud.svg"
                    }
                }
            }
        }
    }

    // The live avatar beside the layers it stands in for: the circle, the picture, the ring and the badge as
    // separate items.
    Component { id: livePair; Row {
            id: pair
            property alias live: live
            property var props
            readonly property real size: props.size
            readonly property real border: props.borderWidth ?? 0
            readonly property bool innerBorder: props.innerBorder ?? false
            readonly property color bg: props.backgroundColor ?? Theme.tokens.colors.fill01
            readonly property real inset: live.fixed || innerBorder ? 0 : border
            Rectangle { width: 56; height: 56; color: "white"
                RealtimeAvatar {
                    id: live; x: 4; y: 4; userId: pair.props.userId; size: pair.size; showUserInfoOnTap: false
                    borderWidth: pair.border; innerBorder: pair.innerBorder; backgroundColor: pair.bg
                    showNftTag: pair.props.showNftTag ?? true
                } }
            Rectangle { width: 56; height: 56; color: "white"
                Item { x: 4; y: 4
                    Rectangle { visible: live.shown; width: pair.size; height: pair.size; radius: pair.size / 2; color: pair.bg }
                    AppImage {
                        visible: live.fixed || (live.shown && live.live.url !== "")
                        x: pair.inset; y: pair.inset; width: pair.size - 2 * pair.inset; height: width
                        file: live.fixed ? Identity.designAssetFile(live.live.reserved ? "avatar-app.svg" : "Default community.svg") : ""
                        url: live.shown ? Identity.avatarAddress(live.live.url, live.live.isNft) : ""
                        cdnSize: live.fixed ? undefined : [240, 240]
                        radius: live.live.reserved ? 0 : pair.size / 2
                    }
                    Rectangle { visible: live.shown && pair.border > 0; width: pair.size; height: pair.size; radius: pair.size / 2
                        color: "transparent"; border.width: pair.border; border.color: pair.bg }
                    Image { visible: live.shown && live.live.isNft && (pair.props.showNftTag ?? true)
                        x: pair.size - pair.border - width; y: x; width: pair.size / 3; height: width
                        source: Identity.designAsset("NFT-Tag.svg"); sourceSize: Qt.size(width * 2, width * 2) }
                } } } }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "Icons"
        when: windowShown

        function test_avatar_borders() {
            const o = findChild(outer, "avatarImage")
            compare(o.width, 36)
            compare(o.x, 2)
            const i = findChild(inner, "avatarImage")
            compare(i.width, 40)
            compare(i.x, 0)
            verify(findChild(outer, "avatarRing").visible)
            verify(findChild(inner, "avatarRing").visible)
            compare(findChild(plain, "avatarRing"), null)
        }

        function test_nft_avatar_shows_the_first_address_and_the_badge_inside_the_border() {
            const image = findChild(nft, "avatarImage")
            compare(image.url, "images/avatar/c.png")
            const tag = findChild(nft, "nftTag")
            verify(tag.visible)
            compare(tag.x + tag.width, 48 - 2)
            compare(tag.y + tag.height, 48 - 2)
            tryCompare(image, "status", AppImage.Ready, 10000)
        }

        function test_live_avatar_draws_as_its_layers_data() {
            return [
                { tag: "picture", userId: "501", size: 40 },
                { tag: "outer ring", userId: "501", size: 40, borderWidth: 2, backgroundColor: "#FF38C585" },
                { tag: "inner ring", userId: "501", size: 40, borderWidth: 2, innerBorder: true, backgroundColor: "#FF38C585" },
                { tag: "nft badge", userId: "502", size: 48, borderWidth: 2 },
                { tag: "nft without badge", userId: "502", size: 48, showNftTag: false },
                { tag: "no picture", userId: "504", size: 40 },
                { tag: "deleted account", userId: "503", size: 40, borderWidth: 2 },
                { tag: "service account", userId: "1", size: 40 },
            ]
        }
        function test_live_avatar_draws_as_its_layers(data) {
            const pair = createTemporaryObject(livePair, root, { props: data })
            tryVerify(() => pair.live.live.loaded || pair.live.live.reserved, 10000)
            tryVerify(() => grabImage(pair.children[0]).equals(grabImage(pair.children[1])), 10000,
                      "the live avatar differs from its layers")
        }

        // What the view writes to its items follows a later change of the user and of the properties, the ring
        // and the badge made and dropped on the way.
        function test_live_avatar_follows_changes_after_it_is_made() {
            const pair = createTemporaryObject(livePair, root, { props: { userId: "501", size: 40 } })
            tryVerify(() => pair.live.live.loaded, 10000)
            for (const props of [{ userId: "502", size: 48, borderWidth: 2 },
                                 { userId: "501", size: 36, borderWidth: 2, innerBorder: true, backgroundColor: "#FF38C585" },
                                 { userId: "503", size: 40 }, { userId: "1", size: 40 }]) {
                pair.props = props
                tryVerify(() => pair.live.live.loaded || pair.live.live.reserved, 10000)
                tryVerify(() => grabImage(pair.children[0]).equals(grabImage(pair.children[1])), 10000,
                          "the live avatar differs from its layers for " + JSON.stringify(props))
                compare(findChild(pair.live, "avatarRing") !== null && findChild(pair.live, "avatarRing").visible,
                        pair.live.shown && (props.borderWidth ?? 0) > 0, "the ring for " + JSON.stringify(props))
            }
        }

        function test_live_avatar_makes_its_extras_only_when_asked() {
            const pair = createTemporaryObject(livePair, root, { props: { userId: "501", size: 40 } })
            tryVerify(() => pair.live.live.loaded, 10000)
            compare(findChild(pair.live, "avatarRing"), null)
            compare(findChild(pair.live, "nftTag"), null)
            const nft = createTemporaryObject(livePair, root, { props: { userId: "502", size: 48 } })
            tryVerify(() => findChild(nft.live, "nftTag") !== null, 10000)
            compare(findChild(nft.live, "avatarRing").active, false)
        }

        function test_channel_in_call() {
            verify(findChild(inCallVoice, "voiceAnimation").visible)
            verify(!findChild(inCallVoice, "channelGlyph").visible)
            verify(Qt.colorEqual(findChild(inCallText, "channelGlyph").color, Theme.tokens.colors.primary02))
            compare(findChild(inCallText, "channelGlyph").codePoint, 0xF1CA)
            const before = findChild(inCallVoice, "levelClip").height
            testClock.advance(300)
            verify(findChild(inCallVoice, "levelClip").height !== before)
        }

        function test_initials_scale_with_the_size() {
            compare(hello.boxText, "HW")
            compare(big.textPixelSize, 2 * hello.textPixelSize)
            compare(empty.boxText, "")
            verify(empty.boxShown)
        }

        function test_community_icon_draws_as_its_items_data() {
            return [
                { tag: "48 rounded", name: "Hello World", size: 48, radius: 12 },
                { tag: "96", name: "Hello World", size: 96, radius: 24 },
                { tag: "40 round", name: "my-guild 2", size: 40, radius: 20 },
                { tag: "32 square", name: "Korvella", size: 32, radius: 0 },
                { tag: "20 negative radius", name: "ab cd", size: 20, radius: -4 },
                { tag: "wide script", name: "一二三四五六七八", size: 36, radius: 8 },
                { tag: "emoji", name: "🎮 night", size: 48, radius: 12 },
                { tag: "no name", name: "", size: 48, radius: 12 },
                { tag: "picture", icon: "images/icon/k.png", name: "K", size: 48, radius: 12 },
                { tag: "picture 24", icon: "images/icon/k.png", name: "K", size: 24, radius: 0 },
            ]
        }
        function test_community_icon_draws_as_its_items(data) {
            const pair = createTemporaryObject(iconPair, root, { props: data })
            if (data.icon)
                tryVerify(() => findChild(pair.children[0], "communityImage").status === AppImage.Ready
                          && findChild(pair.children[1], "communityImage").status === AppImage.Ready, 10000)
            verify(!pair.children[0].showsImage || !pair.children[0].boxShown)
            tryVerify(() => grabImage(pair.children[0]).equals(grabImage(pair.children[1])), 10000,
                      "the drawn icon differs from its items")
        }

        // Faded in its own pixels, the icon looks as the faded item did (within rounding), and an icon alike at full
        // strength keeps its own picture.
        function test_faded_icon_draws_as_the_faded_item_data() {
            return [{ tag: "initials", name: "Faded Guild" }, { tag: "picture", icon: "images/icon/k.png", name: "K" }]
        }
        function test_faded_icon_draws_as_the_faded_item(data) {
            const trio = createTemporaryObject(fadedTrio, root, { props: data })
            if (data.icon)
                tryVerify(() => [0, 1, 2].every(i => findChild(trio.children[i], "communityImage").status === AppImage.Ready),
                          10000)
            wait(50)
            const apart = (a, b) => Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b)) * 255
            const faded = grabImage(trio.children[0]), whole = grabImage(trio.children[1])
            let most = 0
            for (let y = 0; y < 48; ++y)
                for (let x = 0; x < 48; ++x)
                    most = Math.max(most, apart(faded.pixel(x, y), whole.pixel(x, y)))
            verify(most <= 2, "the faded icon differs from the faded item by " + most)
            const full = grabImage(trio.children[2])
            verify(apart(full.pixel(24, 2), faded.pixel(24, 2)) > 40, "the full icon took the faded one's picture")
        }

        function test_banner_needs_flag_and_address() {
            verify(ownBanner.address.endsWith("images/icon/k.png"))
            verify(noFlag.address.endsWith("images/banners/20241213-175952.jpg"))
            compare(ownBanner.height, 100)
        }

        function test_zz_screenshot() {
            for (const a of [plain, outer, inner])
                tryCompare(findChild(a, "avatarImage"), "status", AppImage.Ready, 10000)
            wait(100)
            shots.save(gallery, "identity_icons.png")
        }
    }
}

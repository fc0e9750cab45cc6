import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.VideoRoom
import Korvella.ChimeViews
import Korvella.VideoRoomTest

Rectangle {
    id: root
    width: 960
    height: 740
    color: Theme.tokens.colors.background01
    Theme.mode: Theme.Dark

    Component {
        id: sceneComponent
        DesktopVideoRoomSceneWidget { width: root.width; height: root.height; channelId: "voice" }
    }

    Component {
        id: pageComponent
        DesktopChannelVideoRoomPage { width: root.width; height: root.height }
    }

    Component {
        id: phoneComponent
        VideoRoomSceneDispatcherPage { width: 390; height: 760; channelId: "voice" }
    }

    Component {
        id: shareButtonComponent
        Item {
            width: 200
            height: 80
            property alias button: shareButton
            Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background05 }
            ScreenShareControlButton { id: shareButton; x: 60; y: 20 }
        }
    }

    Component {
        id: pushToTalkComponent
        Rectangle {
            width: 240
            height: 140
            color: Theme.tokens.colors.background05
            property alias tip: tip
            Rectangle {
                x: 89; y: 70; width: 62; height: 62; radius: 31
                color: Theme.tokens.colors.fill04
                PushToTalkTooltip { id: tip; duration: 300 }
            }
        }
    }

    Component {
        id: conversationAreaComponent
        DesktopDirectMessageCallArea { width: root.width; availableHeight: 600 }
    }

    // A control button beside the items its face stands for: the rounded square, the square half cover of a
    // side asked square, the glyph.
    Component {
        id: controlFaceComponent
        Rectangle {
            id: pair
            property alias button: button
            property bool hover: false
            width: 120
            height: 60
            color: Theme.tokens.colors.background05
            DesktopControlIconButton { id: button; x: 8; y: 8 }
            Rectangle {
                id: drawn
                x: 64
                y: 8
                width: button.width
                height: button.height
                radius: button.radius
                color: pair.hover && button.enabled ? Qt.tint(button.buttonColor, Qt.rgba(0.62, 0.62, 0.62, 50 / 255))
                                                    : button.buttonColor
                Rectangle {
                    visible: button.squareLeft || button.squareRight
                    x: button.squareLeft ? 0 : parent.width / 2
                    width: button.squareLeft && button.squareRight ? parent.width : parent.width / 2
                    height: parent.height
                    color: parent.color
                }
                KvlGlyph {
                    anchors.centerIn: parent
                    codePoint: button.icon
                    size: button.iconSize
                    color: button.enabled ? button.iconColor : Theme.tokens.colors.icon04
                }
            }
        }
    }

    // The bar's panel beside the Rectangle it stands for.
    Component {
        id: panelPairComponent
        Rectangle {
            property alias panel: panel
            width: 360
            height: 140
            color: Theme.tokens.colors.background05
            ControlPanelFace { id: panel; x: 8; y: 8; width: 338; height: 58; radius: 16 }
            Rectangle {
                x: 8
                y: 74
                width: 338
                height: 58
                radius: 16
                color: Qt.rgba(Theme.tokens.colors.scrimPrimary.r, Theme.tokens.colors.scrimPrimary.g,
                               Theme.tokens.colors.scrimPrimary.b, 0.5)
            }
        }
    }

    // A control button under a scope of its own, to move between light and dark.
    Component {
        id: scopedButtonComponent
        Item {
            property alias button: scoped
            Theme.mode: Theme.Light
            DesktopControlIconButton { id: scoped }
        }
    }

    KorvellaTestCase {
        id: sceneTest
        name: "CallScene"
        when: windowShown

        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(VideoRoomShots.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function still(item) {
            let last = null
            tryVerify(function() {
                const at = item.mapToItem(null, 0, 0)
                const same = last !== null && last.x === at.x && last.y === at.y
                last = at
                return same && item.visible
            }, 10000)
        }
        function openScene(people) {
            VideoRoomTestCall.setParticipants(people)
            const scene = createTemporaryObject(sceneComponent, root)
            verify(scene !== null)
            const grid = findChild(scene, "sceneGrid")
            tryCompare(grid.grid, "count", people, 10000)
            tryVerify(() => !grid.gridModel.animating, 10000)
            return scene
        }
        function initTestCase() { verify(UiHost.install(root.Window.window)) }
        function cleanup() { VideoRoomTestCall.reset() }

        function test_theVoiceChannelPageBeforeJoining_data() {
            return [
                { tag: "nobody in the call", attendees: 0, cards: 0, width: 0, empty: true },
                { tag: "four in the call", attendees: 4, cards: 4, width: 620, empty: false },
                { tag: "six in the call", attendees: 6, cards: 5, width: 905, empty: false },
            ]
        }
        function test_theVoiceChannelPageBeforeJoining(data) {
            const id = "voice-" + data.attendees
            VideoRoomTestCall.addVoiceChannel(id, data.attendees)
            const page = createTemporaryObject(pageComponent, root, { channelId: id })
            tryVerify(() => page.model.isVoice, 10000)
            verify(findChild(page, "voicePageHeader").visible)
            compare(findChild(page, "voiceEmptyView").visible, data.empty)
            compare(findChild(page, "memberToggle") !== null && findChild(page, "memberToggle").visible, !data.empty)
            if (data.empty) {
                verify(findChild(findChild(page, "voiceEmptyView"), "joinVoice").visible)
            } else {
                compare(findChild(page, "voicePreviewBox").width, data.width)
                tryCompare(findChild(page, "voiceCards"), "count", data.cards, 10000)
                compare(findChild(page, "voiceMembersCount").text,
                        "Currently, there are " + data.attendees + " members using the voice in the current channel~")
            }
            waitForRendering(page)
            if (data.attendees !== 4)
                shot(page, "voice_channel_page_" + data.attendees + "_dark.png")
        }

        function test_aChannelThatIsNotVoiceShowsNothing() {
            const page = createTemporaryObject(pageComponent, root, { channelId: "not-held" })
            verify(!page.model.isVoice)
            verify(!findChild(page, "voicePageHeader").parent.visible)
        }

        function test_theGridWithItsBars() {
            const scene = openScene(6)
            verify(findChild(scene, "desktopVideoRoomControlBar").visible)
            verify(findChild(scene, "cameraButton") !== null && findChild(scene, "hangUpButton") !== null)
            compare(findChild(scene, "sceneBigView").active, false)
            waitForRendering(scene)
            shot(scene, "call_scene_grid_dark.png")
        }

        function test_aControlsTipIsMadeOnItsFirstHover() {
            const scene = openScene(3)
            const hover = control => mouseMove(control, control.width / 2, control.height / 2)
            // The microphone is disabled here (no speak permission): its tip shows all the same.
            for (const name of ["microphoneButton", "hangUpButton"]) {
                const control = findChild(scene, name)
                still(control)
                let tip = control.parent
                while (tip.message === undefined) tip = tip.parent
                compare(tip.tooltip, null, name + ": a bar at rest makes no tooltip")
                verify(tip.message !== "")
                hover(control)
                tryVerify(() => tip.tooltip !== null && tip.tooltip.isOpen && tip.tooltip.bubble !== null, 10000, name)
                compare(findChild(tip.tooltip.bubble, "tooltipText").text, tip.message)
                verify(control.hovered, name + ": the control in its tip still takes the hover")
                mouseMove(scene, 10, 300)
                tryVerify(() => !tip.tooltip.isOpen, 10000)
                verify(!control.hovered)
                hover(control)
                tryVerify(() => tip.tooltip.isOpen, 10000, name + ": it opens again")
            }
            const hangUp = findChild(scene, "hangUpButton")
            let taps = 0
            hangUp.pressed.connect(() => ++taps)
            mouseClick(hangUp)
            compare(taps, 1, "the control in its tip still takes its taps")
        }

        function test_aMeetingTileDrawsTheParticipantsPicture() {
            const scene = openScene(2)
            VideoRoomTestCall.setMeetingTile(1, 5)
            const pictures = function() {
                const found = [], stack = [findChild(scene, "sceneGrid")]
                while (stack.length > 0) {
                    const item = stack.pop()
                    if (item.objectName === "meetingVideo" && item.visible) found.push(item)
                    for (let i = 0; i < item.children.length; ++i) stack.push(item.children[i])
                }
                return found
            }
            tryVerify(() => pictures().length === 1, 10000)
            const picture = pictures()[0]
            compare(picture.tileId, 5)
            compare(picture.streamWidth, 1280)
            compare(picture.contentFit, VideoTileLayout.Cover, "a camera fills its frame")
        }

        function test_aCardOpensTheBigViewAndComesBack() {
            const scene = openScene(5)
            VideoRoomCommands.enterFullscreen("a2", "103")
            tryVerify(() => findChild(scene, "sceneBigView").active && !findChild(scene, "sceneGrid").visible, 10000)
            waitForRendering(scene)
            wait(300)  // the strip's arrows settle
            shot(scene, "call_scene_big_view_dark.png")
            VideoRoomCommands.exitFullscreen()
            tryVerify(() => !findChild(scene, "sceneBigView").active && findChild(scene, "sceneGrid").visible, 10000)
        }

        function test_anOpenMenuKeepsTheControlsShown() {
            const scene = openScene(3)
            const more = findChild(scene, "moreButton")
            still(more)
            mouseClick(more)
            tryVerify(() => scene.scene.controlsPinned, 10000)
            const labels = findChild(scene, "moreMenu").items.map(e => e.label)
            verify(labels.indexOf("Only display video members") >= 0, labels)
            verify(labels.indexOf("Voice settings") >= 0, labels)
            const overlay = findChild(UiHost.layer.popupLayer, "menuOverlay")
            verify(overlay !== null && overlay.Theme.dark, "the menu's panel follows the dark scene")
            // Every entry reads whole: the panel is wide enough for the longest beside its check mark.
            const pending = [overlay], cut = []
            let labelsSeen = 0
            while (pending.length > 0) {
                const item = pending.pop()
                if (item.objectName === "menuLabel" && item.text !== "") {
                    ++labelsSeen
                    if (item.truncated) cut.push(item.text)
                }
                for (let i = 0; i < item.children.length; ++i) pending.push(item.children[i])
            }
            verify(labelsSeen >= 2, "the entries' labels")
            compare(cut, [])
            scene.scene.pointerInside(false)
            verify(scene.scene.hudVisible, "the pointer left while the menu is open")
            wait(300)  // the menu's opening transition
            shot(root.Window.window.contentItem, "call_scene_more_menu_dark.png")
            findChild(scene, "moreMenu").close()
            tryVerify(() => !scene.scene.controlsPinned, 10000)
            scene.scene.pointerInside(false)
            tryVerify(() => !scene.scene.hudVisible, 10000)
        }

        function test_thePhoneScene() {
            VideoRoomTestCall.setParticipants(3)
            const page = createTemporaryObject(phoneComponent, root)
            verify(page !== null)
            const grid = findChild(page, "phoneGrid")
            tryVerify(() => grid.model.rowCount() === 3, 10000)
            tryVerify(() => !grid.model.animating, 10000)
            verify(findChild(page, "phoneHangUp").visible && findChild(page, "phoneMicrophone").visible)
            waitForRendering(page)
            shot(page, "call_scene_phone_dark.png")
        }

        // A tap on the phone scene's title opens the voice channel's member list.
        function test_thePhoneScenesTitleOpensTheMembers() {
            VideoRoomTestCall.addVoiceChannel("voice", 0)
            VideoRoomTestCall.useRouter(true)
            try {
                const page = createTemporaryObject(phoneComponent, root)
                const title = findChild(page, "videoRoomTitle")
                tryVerify(() => title.visible && title.width > 0, 10000)
                mouseClick(title)
                tryVerify(() => VideoRoomTestCall.topLocation() === "/home-member-list-window", 10000,
                          VideoRoomTestCall.topLocation())
            } finally {
                VideoRoomTestCall.useRouter(false)
            }
        }

        function test_aPhoneTileOpensTheFullScreenCard() {
            VideoRoomTestCall.setParticipants(3)
            VideoRoomTestCall.setCamera(1, true)
            const page = createTemporaryObject(phoneComponent, root)
            const grid = findChild(page, "phoneGrid")
            tryVerify(() => grid.model.rowCount() === 3 && !grid.model.animating, 10000)
            const buttons = function() {
                const found = [], stack = [grid]
                while (stack.length > 0) {
                    const item = stack.pop()
                    if (item.objectName === "tileFullscreenButton" && item.visible) found.push(item)
                    for (let i = 0; i < item.children.length; ++i) stack.push(item.children[i])
                }
                return found
            }
            compare(buttons().length, 0, "one camera alone opens nothing")
            VideoRoomTestCall.setCamera(2, true)
            tryVerify(() => buttons().length === 2, 10000)
            const card = findChild(page, "fullscreenVideoCard")
            verify(!card.visible)
            const button = buttons()[0]
            still(button)
            mouseClick(button)
            tryVerify(() => card.shown && card.progress === 1, 10000)
            compare(card.secondaryId, "a0", "oneself in the small card")
            verify(findChild(card, "fullscreenSecondaryCard").visible)
            shot(page, "call_scene_phone_fullscreen_card_dark.png")
            VideoRoomCommands.exitFullscreen()
            tryVerify(() => !card.visible, 10000)
        }

        function test_aConversationShowsTheSceneOnlyDuringItsCall() {
            VideoRoomTestCall.setParticipants(2)
            const other = createTemporaryObject(conversationAreaComponent, root, { channelId: "elsewhere" })
            const inCall = createTemporaryObject(conversationAreaComponent, root, { channelId: "voice" })
            tryVerify(() => inCall.inCall && findChild(inCall, "desktopVideoRoomScene") !== null, 10000)
            // Outside channels the scene opens in half-screen: the messages keep the lower part.
            tryCompare(inCall, "areaHeight", 330, 10000)
            compare(other.areaHeight, 0)
            verify(findChild(other, "desktopVideoRoomScene") === null)
        }

        // A call outside channels opens in half-screen: the app bar toggles the group's member panel, not in full.
        function test_theAppBarTogglesAGroupsMemberPanel() {
            const scene = openScene(3)
            let toggle = null
            tryVerify(() => (toggle = findChild(scene, "appBarMemberToggle")) !== null && toggle.visible
                            && toggle.glyph === 0xF160, 10000)
            still(toggle)
            mouseClick(toggle)
            tryCompare(toggle, "glyph", 0xF133, 10000)
            mouseClick(toggle)
            tryCompare(toggle, "glyph", 0xF160, 10000)
            scene.controls.model.toggleHalfScreen(false)
            // In full the toggle is not made at all.
            tryVerify(() => !scene.scene.halfScreen && findChild(scene, "appBarMemberToggle") === null, 10000)
        }

        // The bar's half-screen button rests as its face: the face taps like the button, and the real button it
        // makes on a hover looks the same at rest; keyboard focus makes the real button too.
        function test_aRestingBarButtonLooksAndTapsAsTheButton() {
            const scene = openScene(3)
            // The controls held shown, so that both looks are taken over the same bar.
            scene.scene.controlsPinned = true
            mouseMove(scene, scene.width / 2, scene.height / 2)
            tryVerify(() => scene.controls.opacity === 1, 10000)
            let face = null
            tryVerify(() => (face = findChild(scene, "halfScreenButton")) !== null && face.visible, 10000)
            verify(face.control === null)
            still(face)
            waitForRendering(scene)
            const resting = grabImage(scene)
            mouseClick(face)
            tryCompare(scene.scene, "halfScreen", false, 10000)
            mouseClick(face)
            tryCompare(scene.scene, "halfScreen", true, 10000)
            mouseMove(face, face.width / 2, face.height / 2)
            tryVerify(() => face.control !== null && face.control.hovered, 10000)
            mouseMove(scene, scene.width / 2, scene.height / 2)
            tryVerify(() => !face.control.hovered, 10000)
            // Compared where the button is: the grab of an item is cut at its place in its parent, not in the window.
            const at = face.mapToItem(scene, 0, 0)
            const sameLook = () => {
                const now = grabImage(scene)
                for (let y = at.y; y < at.y + face.height; ++y)
                    for (let x = at.x; x < at.x + face.width; ++x)
                        if (!Qt.colorEqual(now.pixel(x, y), resting.pixel(x, y)))
                            return false
                return true
            }
            tryVerify(sameLook, 10000, "the real button at rest looks like its face")
            // Reached by the keyboard, the other one makes its button, which takes the focus.
            const fullScreen = findChild(scene, "fullScreenButton")
            verify(fullScreen.control === null)
            fullScreen.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => fullScreen.control !== null && fullScreen.control.activeFocus, 10000)
        }

        function test_theScreenShareButtonAndItsSettings() {
            VideoRoomTestCall.setParticipants(3)
            VideoRoomTestCall.addOwnGroupChat("g2", true)
            const holder = createTemporaryObject(shareButtonComponent, root)
            const button = holder.button
            compare(button.entries.length, 0, "no channel yet")
            compare(button.rightOffset, -2)
            button.channelId = "g2"
            tryCompare(button.entries, "length", 2, 10000)
            compare(button.entries.map(e => e.label), ["Allow share takeover", "Only hosts can share"])
            compare(button.entries[0].trailing.value, false, "host-only: take-over unticked")
            compare(button.entries[0].enabled, false, "and not selectable")
            compare(button.entries[1].trailing.value, true)
            verify(button.entries.every(e => e.closeOnTap === false), "a setting keeps the menu open")
            compare(button.rightOffset, 17)
            verify(findChild(button, "sharerAvatar") === null, "nobody shares")

            VideoRoomTestCall.setShares(false, true)
            tryCompare(button.model, "badgeUserId", "104", 10000)
            tryVerify(() => findChild(button, "sharerAvatar") !== null && findChild(button, "sharerAvatar").visible, 10000)

            VideoRoomTestCall.setShares(true, false)
            tryCompare(button.model, "sharing", true, 10000)
            compare(button.model.tooltip, "Stop Sharing")
            compare(button.model.badgeUserId, "", "one's own share carries no avatar")
            compare(button.entries[button.entries.length - 1].label, "Change screen")

            const arrow = findChild(button, "screenShareMenuArrow")
            compare(arrow.icon, 0xF28F)
            still(arrow)
            mouseClick(arrow)
            tryCompare(arrow, "icon", 0xF25D, 10000)
            wait(300)  // the menu's opening transition
            shot(root.Window.window.contentItem, "call_scene_screen_share_menu_dark.png")
            findChild(button, "screenShareMenu").close()
            tryCompare(arrow, "icon", 0xF28F, 10000)
            VideoRoomTestCall.setShares(false, false)
            tryCompare(button.model, "sharing", false, 10000)
            compare(button.model.tooltip, "Share Your Screen")
        }

        function test_thePushToTalkTipShowsForAWhileAfterATap() {
            const holder = createTemporaryObject(pushToTalkComponent, root)
            const bubble = findChild(holder, "pushToTalkBubble")
            verify(!bubble.visible)
            holder.tip.active = false
            holder.tip.show()
            verify(!bubble.visible, "not on a disabled button")
            holder.tip.active = true
            holder.tip.show()
            verify(bubble.visible)
            compare(findChild(holder, "pushToTalkTipText").text, "Long press to speak")
            const at = bubble.mapToItem(holder.tip, 0, 0)
            compare(at.y + bubble.height, holder.tip.height / 2 - 35, "its arrow 35 above the button's centre")
            compare(at.x + bubble.width / 2, holder.tip.width / 2)
            shot(holder, "call_scene_push_to_talk_tip_dark.png")
            tryVerify(() => !bubble.visible, 10000)
        }

        function test_theBarsPanelDrawsAsItsRectangle() {
            const pair = createTemporaryObject(panelPairComponent, root)
            waitForRendering(pair)
            const image = grabImage(pair)
            let differ = 0
            for (let y = 0; y < 66; ++y)
                for (let x = 0; x < 360; ++x)
                    if (!Qt.colorEqual(image.pixel(x, y), image.pixel(x, y + 66))) ++differ
            compare(differ, 0, "pixels that differ")
            verify(Qt.colorEqual(pair.panel.color, Qt.rgba(Theme.tokens.colors.scrimPrimary.r,
                                 Theme.tokens.colors.scrimPrimary.g, Theme.tokens.colors.scrimPrimary.b, 0.5)))
        }

        // The faces' colours are theme tones unless set: they follow their scope between light and dark and a
        // change of tone, and a colour set outright stays.
        function test_aControlButtonsTonesFollowItsTheme() {
            const holder = createTemporaryObject(scopedButtonComponent, root)
            const button = holder.button
            const light = ThemeSwitcher.lightTheme.colors, dark = ThemeSwitcher.darkTheme.colors
            verify(!Qt.colorEqual(light.fill04, dark.fill04) && !Qt.colorEqual(light.icon02, dark.icon02))
            verify(Qt.colorEqual(button.buttonColor, light.fill04) && Qt.colorEqual(button.iconColor, light.icon02))
            verify(Qt.colorEqual(button.disabledIconColor, light.icon04))
            holder.Theme.mode = Theme.Dark
            tryVerify(() => Qt.colorEqual(button.buttonColor, dark.fill04), 10000, "the face follows its scope")
            verify(Qt.colorEqual(button.iconColor, dark.icon02) && Qt.colorEqual(button.disabledIconColor, dark.icon04))
            tryVerify(() => Qt.colorEqual(button.faceColor, dark.fill04), 10000, "and is drawn so")
            button.buttonTone = ControlIconFace.SchemesError
            verify(Qt.colorEqual(button.buttonColor, dark.schemesError))
            button.iconColor = "white"
            holder.Theme.mode = Theme.Light
            tryVerify(() => Qt.colorEqual(button.buttonColor, light.schemesError), 10000)
            verify(Qt.colorEqual(button.iconColor, "white"), "a colour set outright stays")
        }

        function test_aControlButtonDrawsAsItsItems_data() {
            return [
                { tag: "plain", props: { icon: 0xF151 } },
                { tag: "red", props: { icon: 0xF197, iconColor: "white", buttonColor: Theme.tokens.colors.schemesError } },
                { tag: "square right", props: { icon: 0xF2B7, squareRight: true } },
                { tag: "arrow", props: { icon: 0xF28F, width: 28, iconSize: 16, squareLeft: true } },
                { tag: "disabled", props: { icon: 0xF2BA, enabled: false } },
                { tag: "hovered", props: { icon: 0xF182 }, hover: true },
                { tag: "hovered disabled", props: { icon: 0xF182, enabled: false }, hover: true },
            ]
        }
        function test_aControlButtonDrawsAsItsItems(data) {
            const pair = createTemporaryObject(controlFaceComponent, root)
            for (const key in data.props) pair.button[key] = data.props[key]
            if (data.hover) {
                pair.button.hovered = true
                pair.hover = true
            }
            // Once the face has eased onto its colour.
            tryVerify(() => Qt.colorEqual(pair.button.faceColor, data.hover && pair.button.enabled
                          ? Qt.tint(pair.button.buttonColor, Qt.rgba(0.62, 0.62, 0.62, 50 / 255)) : pair.button.buttonColor), 10000)
            waitForRendering(pair)
            const image = grabImage(pair)
            let differ = 0
            for (let y = 0; y < 60; ++y)
                for (let x = 0; x < 56; ++x)
                    if (!Qt.colorEqual(image.pixel(x, y), image.pixel(x + 56, y))) ++differ
            compare(differ, 0, "pixels that differ")
        }

        function test_hiddenControlsStayInPlace() {
            const scene = openScene(2)
            const bar = findChild(scene, "desktopVideoRoomControlBar")
            const y = bar.y
            scene.scene.pointerInside(false)
            tryCompare(bar, "opacity", 0, 10000)
            compare(bar.y, y)
            verify(bar.visible)
            scene.scene.pointerInside(true)
            tryCompare(bar, "opacity", 1, 10000)
        }
    }
}

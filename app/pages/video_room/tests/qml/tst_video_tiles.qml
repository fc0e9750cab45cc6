import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.VideoRoom
import Korvella.VideoRoomTest

Rectangle {
    id: root
    width: 1280
    height: 800
    color: Theme.tokens.colors.background01
    Theme.mode: Theme.Dark

    function shot(item, name) {
        let saved = false, ok = false
        item.grabToImage(function(result) { ok = result.saveToFile(VideoRoomShots.path(name)); saved = true })
        tiles.tryVerify(() => saved, 10000)
        tiles.verify(ok, "saved " + name)
    }
    function people(n) {
        const names = ["Mira", "Jonas", "Aiko", "Ravi", "Lena", "Tomás", "Yusuf", "Nora", "Ilse", "Pavel"]
        const cards = [], live = {}
        for (let i = 0; i < n; ++i) {
            const id = "a" + i
            cards.push({ id: id, userId: String(101 + i), paused: false })
            live[id] = { userName: names[i % names.length], cameraOn: i % 3 === 0, microphoneOn: i % 2 === 0,
                         mute: i === 4, deafen: i === 5, speaking: i === 1, clientType: i % 2 ? "mobile" : "pc" }
        }
        return { cards: cards, tiles: live }
    }

    // A picture stands for the camera or the shared screen.
    Component {
        id: picture
        Rectangle {
            gradient: Gradient {
                GradientStop { position: 0; color: "#3D5A80" }
                GradientStop { position: 1; color: "#98C1D9" }
            }
            Rectangle { width: parent.width / 3; height: parent.height / 2; radius: width / 2; anchors.centerIn: parent; color: "#EE6C4D"; opacity: 0.8 }
        }
    }
    GridAnimationClock { id: testClock }
    Component {
        id: gridComponent
        DesktopVideoRoomGridView {
            objectName: "gridView"
            width: root.width
            height: root.height
            localUserId: "101"
            video: picture
        }
    }
    Component {
        id: frameComponent
        VideoFrame { width: 320; height: 180; borderRadius: 8; video: picture; clock: testClock }
    }
    // A frame and a member card under a light scope of their own, never drawn: the card easing between the two
    // themes would leave its passing colours in the process's shared corner pictures.
    Component {
        id: scopedCardsComponent
        Row {
            visible: false
            Theme.mode: Theme.Light
            readonly property alias frame: scopedFrame
            readonly property alias member: scopedMember
            VideoFrame {
                id: scopedFrame
                width: 320; height: 180; borderRadius: 8; clock: testClock
                userId: "102"; tileId: "a1"; tile: ({ userName: "Jo", microphoneOn: true })
            }
            MemberPreviewCard { id: scopedMember; width: 280; height: 158; userId: "102" }
        }
    }
    // A picture reaching far past its frame, in a black box with room around the frame.
    Component {
        id: spillComponent
        Rectangle {
            readonly property alias frame: spilling
            width: 200
            height: 140
            color: "black"
            VideoFrame {
                id: spilling
                x: 40
                y: 40
                width: 120
                height: 60
                borderRadius: 8
                userId: "102"
                tileId: "a1"
                tile: ({ userName: "Jonas", cameraOn: true })
                video: Component { Item { Rectangle { x: -100; y: -100; width: 400; height: 400; color: "red" } } }
            }
        }
    }
    Component {
        id: outlineComponent
        Rectangle {
            width: 120
            height: 80
            color: "black"
            BreathingBorder { anchors.fill: parent; color: "red"; borderWidth: 2; borderRadius: 12 }
        }
    }
    Component {
        id: bigComponent
        DesktopVideoRoomSingleBigView {
            width: root.width
            height: root.height
            localId: "a0"
            localUserId: "101"
            video: picture
        }
    }

    KorvellaTestCase {
        id: tiles
        name: "VideoTiles"
        when: windowShown

        // A frame's loaders latch what they have made; a loader reading its own latch's source loops.
        function init() { failOnWarning(/Binding loop detected/) }

        function cardItem(view, id) { return findChild(view, "gridCard_" + id) }
        // What a frame's mark loader shows: nothing when the layer of marks was never made.
        function mark(frame, name) { const m = findChild(frame, name); return m && m.active ? m.item : null }
        function settle(view) {
            tryVerify(() => !view.gridModel.animating, 10000)
            waitForRendering(view)
        }

        function test_gridsOfOneTwoFiveAndNineCards() {
            for (const n of [1, 2, 5, 9]) {
                const data = root.people(n)
                const view = gridComponent.createObject(root, { inviteEnabled: true, tiles: data.tiles })
                view.grid.setCardList(data.cards)
                settle(view)
                compare(findChild(view, "inviteBar").visible, n <= 2, n + " cards: the invite row")
                root.shot(root, "grid_" + n + "_dark.png")
                view.destroy()
                tryVerify(() => !Array.from(root.children).some(c => c.objectName === "gridView"), 10000)
            }
        }

        function test_theInviteRowAndClicksOnCards() {
            const data = root.people(3)
            const view = createTemporaryObject(gridComponent, root, { inviteEnabled: true, tiles: data.tiles })
            const opened = createTemporaryObject(spyComponent, root, { target: view, signalName: "cardOpened" })
            view.grid.setCardList(data.cards.slice(0, 1))
            settle(view)
            const invite = findChild(view, "inviteBar")
            verify(invite.visible)
            compare(invite.width, 360)
            compare(invite.item.children[0].children[1].text, "Add people to Voice Chat")
            mouseClick(cardItem(view, "a0"))
            compare(opened.count, 0, "the only card does nothing")

            view.grid.setCardList(data.cards.slice(0, 2))
            settle(view)
            mouseClick(cardItem(view, "a1"))
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], "a1")

            view.grid.setCardList(data.cards)
            settle(view)
            verify(!invite.visible, "three cards: no invite row")
        }

        function test_aLeavingCardFadesAndComesBack() {
            const data = root.people(5)
            const view = createTemporaryObject(gridComponent, root, { tiles: data.tiles, clock: testClock })
            view.grid.setCardList(data.cards)
            testClock.advance(300)
            const leaving = cardItem(view, "a4")
            const oldX = leaving.x
            const stayingX = cardItem(view, "a1").x
            view.grid.setCardList(data.cards.slice(0, 4))
            testClock.advance(150)
            verify(leaving.opacity > 0 && leaving.opacity < 1, "fading: " + leaving.opacity)
            compare(leaving.x, oldX, "at its old place")
            verify(cardItem(view, "a1").x !== stayingX, "the others move")
            view.grid.setCardList(data.cards)
            compare(leaving.opacity, 0, "fading in anew")
            testClock.advance(300)
            compare(leaving.opacity, 1)
            compare(view.gridModel.rowCount(), 5)
        }

        // A card keeps its frame, filling it, while its row's values and place change; later cards stack above
        // earlier ones; a card that left is let go once its fade ends.
        function test_aCardFollowsItsRowAndGoesAfterItsFade() {
            const data = root.people(3)
            const view = createTemporaryObject(gridComponent, root, { tiles: data.tiles, clock: testClock })
            view.grid.setCardList(data.cards)
            testClock.advance(300)
            const slot = cardItem(view, "a1")
            const frame = slot.item
            compare(frame.paused, false)
            compare(frame.tileId, "a1")
            const stack = Array.from(slot.parent.children)
            verify(stack.indexOf(cardItem(view, "a0")) < stack.indexOf(slot), "a0 under a1")
            verify(stack.indexOf(slot) < stack.indexOf(cardItem(view, "a2")), "a1 under a2")

            const changed = data.cards.map(c => Object.assign({}, c))
            changed[1].paused = true
            view.grid.setCardList(changed.slice(0, 2))
            compare(cardItem(view, "a1"), slot)
            compare(slot.item, frame, "not made again")
            compare(frame.paused, true)
            testClock.advance(300)
            compare(Qt.size(frame.width, frame.height), Qt.size(slot.width, slot.height), "fills its moved slot")
            verify(slot.width > 0)
            compare(cardItem(view, "a2"), null, "gone after its fade")
            compare(view.gridModel.rowCount(), 2)
        }

        function test_framesByState() {
            const off = createTemporaryObject(frameComponent, root, {
                userId: "102", tileId: "a1", tile: { userName: "Jonas", cameraOn: false, microphoneOn: true } })
            verify(!mark(off, "video"), "camera off: the avatar card only")
            verify(!findChild(off, "marks").item, "an idle frame makes no layer of marks")
            verify(!mark(off, "ringing"))

            const ringing = createTemporaryObject(frameComponent, root, { userId: "103", tileId: "a2", tile: null })
            verify(mark(ringing, "ringing") !== null, "a callee not yet in rings")
            ringing.tile = { userName: "Aiko", cameraOn: true }
            verify(findChild(ringing, "video").active)
            verify(!mark(ringing, "ringing"))
            ringing.tile = null
            verify(!mark(ringing, "ringing"), "joined and left: no ringing")
            verify(!mark(ringing, "video"), "the layer stays, its picture goes")
            const me = createTemporaryObject(frameComponent, root, { userId: "101", tileId: "a0", isSelf: true, tile: null })
            verify(!mark(me, "ringing"))

            const sharing = createTemporaryObject(frameComponent, root, {
                userId: "101", tileId: "101#content", isContentShare: true, isSelf: true,
                tile: { userName: "Me", ownShare: true, microphoneOn: true } })
            verify(mark(sharing, "sharingBadge") !== null)
            verify(mark(sharing, "pauseButton") !== null)
            compare(findChild(sharing, "statusBar").statusCodePoint, 0xF2B7)
            waitForRendering(sharing)
            root.shot(sharing, "shared_screen_sharing_dark.png")

            const pausedShare = createTemporaryObject(frameComponent, root, {
                userId: "104", tileId: "104#content", isContentShare: true, paused: true, tile: { userName: "Ravi" } })
            verify(mark(pausedShare, "viewShare") !== null)
            verify(!mark(pausedShare, "video"))
            const taps = createTemporaryObject(spyComponent, root, { target: pausedShare, signalName: "pausedTapped" })
            mouseClick(pausedShare)
            compare(taps.count, 1, "a tap on a paused share resumes it")
        }

        // A short name leaves the bar narrow; the name still shows once the frame gives it the room.
        function test_theNameOnADesktopFrame_data() {
            return [
                { tag: "wide frame, controls shown", width: 320, hud: true, shown: true },
                { tag: "room of 180 or less", width: 204, hud: true, shown: false },
                { tag: "controls hidden", width: 320, hud: false, shown: false },
            ]
        }
        function test_theNameOnADesktopFrame(data) {
            const frame = createTemporaryObject(frameComponent, root, {
                width: data.width, hudVisible: data.hud, userId: "102", tileId: "a1",
                tile: { userName: "Jo", cameraOn: false, microphoneOn: true } })
            const bar = findChild(frame, "statusBar")
            tryVerify(() => bar.shownName === "Jo", 10000)
            waitForRendering(frame)  // the bar has been laid out and drawn with its content
            compare(bar.name !== "", data.shown)
            if (data.shown)
                tryVerify(() => bar.width > bar.nameWidth + 16, 10000, "the bar grows to hold the glyph and the name")
        }

        // The strips and the card take their colours and font from the theme of the card that holds them.
        function test_theStripsFollowTheirCardsTheme() {
            const holder = createTemporaryObject(scopedCardsComponent, root)
            const frameBar = findChild(holder.frame, "statusBar"), memberBar = findChild(holder.member, "memberStatusBar")
            const disc = findChild(holder.frame, "userCard")
            const light = ThemeSwitcher.lightTheme.colors, dark = ThemeSwitcher.darkTheme.colors
            verify(!Qt.colorEqual(light.scrimSecondary, dark.scrimSecondary) && !Qt.colorEqual(light.fill01, dark.fill01))
            const follows = (colors) => [frameBar, memberBar].every(bar => Qt.colorEqual(bar.color, colors.scrimSecondary)
                                                                       && Qt.colorEqual(bar.mutedColor, colors.redPrimary))
                                        && Qt.colorEqual(disc.discColor, colors.fill01)
            verify(follows(light), "the light scope's scrim, red and disc")
            verify(frameBar.fontFamily !== "" && frameBar.fontFamily === Theme.controls.fontFamily)
            compare(memberBar.fontFamily, frameBar.fontFamily)
            holder.Theme.mode = Theme.Dark
            tryVerify(() => follows(dark), 10000, "they follow a change of scope")
        }

        // The service's tag follows its name, made only for it; the room of the name is shared with the tag.
        function test_theServicesTagFollowsItsName() {
            const service = createTemporaryObject(frameComponent, root, {
                userId: "1", tileId: "a1", tile: { userName: "Korvella", microphoneOn: true } })
            const bar = findChild(service, "statusBar")
            tryVerify(() => bar.tag !== null && bar.tag.width > 0, 10000)
            compare(bar.tagWidth, bar.tag.width)
            compare(bar.tag.x, bar.tagX)
            compare(bar.tagX + bar.tag.width, 6 + bar.contentWidth)
            // The frame passes to someone else: the tag goes with the service's name.
            service.userId = "102"
            tryCompare(bar, "tag", null)
            compare(bar.tagX, -1)
            const plain = createTemporaryObject(frameComponent, root, {
                userId: "102", tileId: "a2", tile: { userName: "Jonas", microphoneOn: true } })
            const other = findChild(plain, "statusBar")
            tryVerify(() => other.shownName === "Jonas", 10000)
            compare(other.tag, null)
            compare(other.tagX, -1)
        }

        // The strip is one painted item: each glyph and the name must land in its own place, in its own colour.
        function test_theStripPaintsItsPiecesInOrder() {
            const holder = createTemporaryObject(stripComponent, root)
            const strip = holder.strip
            waitForRendering(holder)
            const image = grabImage(holder)
            const red = x => { for (let y = 4; y < 20; ++y) { const p = image.pixel(x, y); if (p.r > 0.6 && p.g < 0.3) return true } return false }
            const white = x => { for (let y = 4; y < 20; ++y) { const p = image.pixel(x, y); if (p.r > 0.6 && p.g > 0.6) return true } return false }
            const any = (from, to, test) => { for (let x = from; x < to; ++x) if (test(x)) return true; return false }
            const end = 6 + strip.contentWidth
            verify(any(6, 22, red), "the muted microphone first, in red")
            verify(!any(24, end, red), "nothing else red")
            verify(any(24, end - strip.nameWidth, white), "the deafened and device glyphs next")
            verify(any(end - strip.nameWidth, end, white), "the name last")
            verify(!any(end + 2, holder.width, white), "nothing past the content")

            const narrow = strip.contentWidth
            strip.deafened = false
            verify(strip.contentWidth < narrow - 10, "one glyph fewer: " + strip.contentWidth)
            strip.name = ""
            compare(strip.nameWidth, 0)
        }

        // A strip narrower than its content (growing into its width, or short of room) shows only what fits.
        function test_aNarrowStripKeepsItsContentInside() {
            const holder = createTemporaryObject(stripComponent, root)
            const strip = holder.strip
            strip.width = 40
            waitForRendering(holder)
            const image = grabImage(holder)
            const lit = x => { for (let y = 0; y < 24; ++y) if (image.pixel(x, y).r > 0.3) return true; return false }
            let inside = false
            for (let x = 0; x < 40; ++x) inside = inside || lit(x)
            verify(inside, "the microphone shows")
            for (let x = 40; x < holder.width; ++x)
                verify(!lit(x), "nothing drawn past the strip at " + x)
        }

        // The name and a tag after it share 130: a long name is cut short, the tag keeps its place.
        function test_theStripsNameRoom_data() {
            return [
                { tag: "short name", name: "Jo", tagWidth: 0, cut: false },
                { tag: "long name", name: "Maximiliane Oberhausen-Lindqvist", tagWidth: 0, cut: true },
                { tag: "long name and a tag", name: "Maximiliane Oberhausen-Lindqvist", tagWidth: 30, cut: true },
            ]
        }
        function test_theStripsNameRoom(data) {
            const strip = createTemporaryObject(stripComponent, root).strip
            strip.tagWidth = data.tagWidth
            strip.name = data.name
            const room = 130 - (data.tagWidth > 0 ? data.tagWidth + 4 : 0)
            verify(strip.nameWidth > 0)
            verify(strip.nameWidth <= room, "width " + strip.nameWidth)
            if (data.cut)
                verify(strip.nameWidth > room - 20, "a cut name still fills its room: " + strip.nameWidth)
            if (data.tagWidth > 0)
                compare(strip.tagX + data.tagWidth, 6 + strip.contentWidth)
            else
                compare(strip.tagX, -1)
        }

        // The card is one painted item standing in for a rectangle with the avatar's disc centred on it: it must
        // draw the same pixels, at odd sizes too, with or without its border and corners.
        function test_theCardDrawsAsItsRectangles_data() {
            return [
                { tag: "grid card", w: 280, h: 158, radius: 8, border: 1, borderColor: "#4a4d55", fill: "#3b3f46", disc: 72, user: "301" },
                { tag: "odd size, big corners", w: 201, h: 113, radius: 24, border: 1, borderColor: "#5865f2", fill: "#2b2d31", disc: 64, user: "301" },
                { tag: "corners past half the height", w: 120, h: 40, radius: 30, border: 1, borderColor: "#4a4d55", fill: "#3b3f46", disc: 0, user: "" },
                { tag: "border made elsewhere", w: 280, h: 158, radius: 24, border: 0, borderColor: "#4a4d55", fill: "#3b3f46", disc: 72, user: "301" },
                { tag: "transparent border", w: 160, h: 90, radius: 24, border: 1, borderColor: "transparent", fill: "#3b3f46", disc: 64, user: "301" },
                { tag: "square, under a mask", w: 280, h: 158, radius: 0, border: 1, borderColor: "#4a4d55", fill: "#6b3f46", disc: 72, user: "301" },
                { tag: "fractional size and place", w: 402.67, h: 226.5, x: 5.33, y: 4.5, radius: 8, border: 1, borderColor: "#4a4d55", fill: "#3b3f46", disc: 72, user: "301" },
                { tag: "unknown user: no disc", w: 280, h: 158, radius: 8, border: 1, borderColor: "#4a4d55", fill: "#3b3f46", disc: 0, user: "399" },
            ]
        }
        function test_theCardDrawsAsItsRectangles(data) {
            VideoRoomTestCall.putUser("301", "Kai", "", false)
            const pair = createTemporaryObject(cardPairComponent, root, { cardCase: data })
            waitForRendering(pair)
            compare(pair.card.discShown, data.disc > 0)
            const a = grabImage(pair.painted), b = grabImage(pair.reference)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(b.pixel(x, y)) !== String(Qt.color("black"))) ++ink
                }
            compare(differing, 0)
            verify(ink > data.w * data.h / 2, "the card is drawn")
        }

        // The avatar's picture is made only for a user who has one, or for the fixed pictures of the service and of
        // a deleted account; a shared screen's card shows no avatar at all.
        function test_theCardsAvatarPicture_data() {
            return [
                { tag: "with a picture", user: "311", avatar: "avatars/311.png", deleted: false, share: false,
                  disc: true, url: "avatars/311.png", file: "", radius: 36, then: "312" },
                { tag: "without one", user: "312", avatar: "", deleted: false, share: false, disc: true, picture: false },
                { tag: "deleted account", user: "313", avatar: "avatars/313.png", deleted: true, share: false,
                  disc: false, url: "", file: "Default community.svg", radius: 36 },
                { tag: "the service", user: "1", avatar: "", deleted: false, share: false,
                  disc: false, url: "", file: "avatar-app.svg", radius: 0 },
                { tag: "a shared screen", user: "311", avatar: "avatars/311.png", deleted: false, share: true, disc: false, picture: false },
            ]
        }
        function test_theCardsAvatarPicture(data) {
            if (data.user !== "1") VideoRoomTestCall.putUser(data.user, "Kai", data.avatar, data.deleted)
            const frame = createTemporaryObject(frameComponent, root, {
                userId: data.user, tileId: "a1", isContentShare: data.share, tile: { userName: "Kai", microphoneOn: true } })
            const card = findChild(frame, "userCard")
            compare(card.discShown, data.disc)
            if (data.picture === false) {
                compare(card.picture, null)
                return
            }
            const picture = findChild(frame, "avatarImage")
            verify(picture !== null && picture === card.picture)
            compare(picture.url, data.url)
            verify(data.file === "" ? picture.file === "" : picture.file.endsWith("/" + data.file), picture.file)
            compare([picture.x, picture.y, picture.width, picture.height, picture.radius], [124, 54, 72, 72, data.radius])
            compare(picture.cdnSize === undefined, data.file !== "", "a fixed picture is read as it is")
            // The card's colour is sampled, hidden, from the user's avatar while it is not known.
            const sample = findChild(frame, "paletteSample")
            if (data.avatar !== "") {
                verify(sample !== null)
                compare(sample.url, data.avatar)
                compare(sample.opacity, 0)
            } else {
                compare(sample, null)
            }
            if (!data.then) return
            // A different user on the same card: the picture follows.
            VideoRoomTestCall.putUser(data.then, "Lee", "", false)
            frame.userId = data.then
            tryCompare(card, "picture", null)
            verify(card.discShown)
        }

        // The frame's edge holds the picture in, though an idle frame sets up no clip or mask of its own.
        function test_aPictureStaysInsideItsFrame() {
            const holder = createTemporaryObject(spillComponent, root)
            verify(findChild(holder.frame, "video").active)
            waitForRendering(holder)
            const image = grabImage(holder)
            const red = (x, y) => image.pixel(x, y).r > 0.6 && image.pixel(x, y).g < 0.3
            for (const [x, y] of [[100, 70], [50, 50], [150, 90]])
                verify(red(x, y), "the picture at " + x + "," + y)
            for (const [x, y] of [[20, 70], [180, 70], [100, 20], [100, 120], [10, 10], [190, 130]])
                verify(!red(x, y), "nothing beyond the frame at " + x + "," + y)
        }

        // The outline is drawn in pieces: every edge and corner must land on the frame's rim, nowhere inside.
        function test_theOutlineRunsAlongTheRimWithRoundCorners() {
            const holder = createTemporaryObject(outlineComponent, root)
            waitForRendering(holder)
            const image = grabImage(holder)
            const red = (x, y) => image.pixel(x, y).r > 0.6 && image.pixel(x, y).g < 0.3
            const black = (x, y) => image.pixel(x, y).r < 0.1
            for (const [x, y] of [[60, 0], [60, 1], [60, 79], [0, 40], [119, 40], [12, 0], [107, 79], [119, 67], [4, 4], [115, 75]])
                verify(red(x, y), "the rim at " + x + "," + y)
            for (const [x, y] of [[0, 0], [119, 0], [0, 79], [119, 79], [60, 2], [60, 40], [2, 40], [117, 40], [8, 8]])
                verify(black(x, y), "no stroke at " + x + "," + y)
        }

        function test_breathingOnlyWhileSpeaking() {
            const frame = createTemporaryObject(frameComponent, root, {
                userId: "102", tileId: "a1", tile: { userName: "Jonas", speaking: false } })
            verify(findChild(frame, "border") === null, "an idle card draws its own outline")
            frame.tile = { userName: "Jonas", speaking: true }
            const border = findChild(frame, "border")
            verify(border.running)
            testClock.advance(250)
            const mid = border.value
            verify(mid > 0 && mid < 1, "breathing: " + mid)
            frame.tile = { userName: "Jonas", speaking: true, microphoneOn: true }  // speaking again
            testClock.advance(125)
            verify(border.value > mid, "the breath goes on rather than restarting")
            frame.tile = { userName: "Jonas", speaking: false }
            compare(border.value, 0)
            compare(border.borderWidth, 1)
            verify(findChild(frame, "border") === border, "kept once made")
            waitForRendering(frame)
            const paints = border.paints
            testClock.advance(250)
            testClock.advance(250)
            waitForRendering(frame)
            compare(border.paints, paints, "an idle border never animates")
        }

        function test_theSingleBigView() {
            const data = root.people(4)
            const view = createTemporaryObject(bigComponent, root, {
                cards: data.cards, tiles: data.tiles, fullscreenId: "a1", fullscreenUserId: "102" })
            const exits = createTemporaryObject(spyComponent, root, { target: view, signalName: "exitFullscreen" })
            const switches = createTemporaryObject(spyComponent, root, { target: view, signalName: "switchFullscreen" })
            const strip = findChild(view, "strip")
            tryVerify(() => strip.width > 0, 10000)
            waitForRendering(view)
            verify(!strip.showArrows, "four cards fit")
            root.shot(root, "big_view_with_strip_dark.png")

            mouseClick(findChild(view, "bigCard"))
            compare(exits.count, 1, "tapping the big card leaves the big view")

            const many = root.people(10)
            view.tiles = many.tiles
            view.cards = many.cards
            tryVerify(() => strip.showArrows, 10000, "one card more than fits shows the arrows")
            const list = findChild(view, "stripList")
            tryVerify(() => findChild(view, "stripForward") !== null, 10000)
            const start = list.contentX
            const forward = findChild(view, "stripForward")
            tryVerify(() => forward.width > 0, 10000)
            mouseClick(forward)
            tryCompare(list, "contentX", start + 200, 10000)
            for (let i = 0; i < 10; ++i) mouseClick(forward)
            tryVerify(() => Math.abs(list.contentX - list.maxExtent) < 1, 10000,
                      "stops at the end")

            // The big participant leaves: back to the grid after this frame.
            view.cards = many.cards.filter(c => c.id !== "a1")
            tryCompare(exits, "count", 2, 10000)
            compare(switches.count, 0)
        }

        function test_theSharedScreenMenus() {
            const own = createTemporaryObject(shareMenuComponent, root, { attendeeId: "101#content", ownShare: true })
            compare(own.items.map(e => e.label), ["Stop sharing", "Change screen"], "no View Share on one's own")
            verify(own.items[0].dangerous)
            const other = createTemporaryObject(shareMenuComponent, root, { attendeeId: "104#content", paused: true })
            compare(other.items.map(e => e.label), ["View Share"], "no Change screen on another's")
            const watch = createTemporaryObject(spyComponent, root, { target: other, signalName: "watchChanged" })
            other.items[0].onTap()
            compare(watch.signalArguments[0][0], false, "View Share resumes")
            other.paused = false
            compare(other.items.map(e => e.label), ["Stop watching"])
        }

        function test_theNoVideoViewAndTheMemberButton() {
            const empty = createTemporaryObject(noVideoComponent, root)
            compare(empty.text, "Currently hidden participants without video.\nDo you want to show them?")
            compare(empty.buttonLabel, "Show all attendees")
            const pill = createTemporaryObject(memberButtonComponent, root, { membersShown: true })
            compare(pill.message, "hide members")
            pill.membersShown = false
            compare(pill.message, "show members")
        }

        function test_controlButtonAndInviteStrip() {
            const button = createTemporaryObject(controlButtonComponent, root, { icon: 0xF2B7 })
            const presses = createTemporaryObject(spyComponent, root, { target: button, signalName: "pressed" })
            waitForRendering(button)
            mouseClick(button)
            compare(presses.count, 1)
            button.enabled = false
            mouseClick(button)
            compare(presses.count, 1, "a disabled button does not press")

            const strip = createTemporaryObject(inviteStripComponent, root, { participantCount: 1, groupConversation: true })
            verify(strip.shown)
            tryCompare(strip, "height", 56, 10000)
            strip.participantCount = 2
            tryCompare(strip, "height", 0, 10000, "folds away when a second person joins")
            strip.participantCount = 1
            tryCompare(strip, "height", 56, 10000)
        }

        function test_aPlainHangUpOutsideAGroupOwnersCall() {
            // No call runs: the scene offers no choices, so the button hangs up at once rather than opening a menu.
            const button = createTemporaryObject(hangUpComponent, root, { channelId: "700" })
            compare(button.choices.options.length, 0)
        }

        function test_pictureInPictureWhenTheStripIsHidden() {
            const data = root.people(2)
            const view = createTemporaryObject(bigComponent, root, {
                cards: data.cards, tiles: data.tiles, fullscreenId: "a1", fullscreenUserId: "102",
                stripShows: false, myCameraOn: true })
            verify(!findChild(view, "strip").visible)
            const pip = findChild(view, "pictureInPicture")
            verify(pip.visible)
            compare(pip.width, 256)
            view.fullscreenId = "a0"
            verify(!pip.visible, "oneself is big")
            view.fullscreenId = "a1"
            view.myCameraOn = false
            verify(!pip.visible)
        }
    }
    Component { id: spyComponent; SignalSpy {} }
    Component {
        id: stripComponent
        Rectangle {
            readonly property alias strip: strip
            width: 260
            height: 24
            color: "black"
            VideoTileStrip {
                id: strip
                width: parent.width
                height: 24
                color: "#202020"
                statusCodePoint: 0xF28A
                statusColor: "red"
                deafened: true
                deviceCodePoint: 0xF17B
                name: "Jonas"
                fontFamily: Theme.controls.fontFamily
            }
        }
    }
    // The card beside the rectangles it stands in for, each on black with room around it.
    Component {
        id: cardPairComponent
        Row {
            property var cardCase
            readonly property alias painted: paintedBox
            readonly property alias reference: referenceBox
            readonly property alias card: paintedCard
            spacing: 10
            Rectangle {
                id: paintedBox
                width: Math.ceil(cardCase.w) + 10
                height: Math.ceil(cardCase.h) + 10
                color: "black"
                VideoTileCard {
                    id: paintedCard
                    x: cardCase.x || 4
                    y: cardCase.y || 4
                    width: cardCase.w
                    height: cardCase.h
                    radius: cardCase.radius
                    borderWidth: cardCase.border
                    borderColor: cardCase.borderColor
                    color: cardCase.fill
                    discColor: "#6d6f78"
                    userId: cardCase.user
                    avatarSize: cardCase.disc || 72
                }
            }
            Rectangle {
                id: referenceBox
                width: Math.ceil(cardCase.w) + 10
                height: Math.ceil(cardCase.h) + 10
                color: "black"
                Rectangle {
                    x: cardCase.x || 4
                    y: cardCase.y || 4
                    width: cardCase.w
                    height: cardCase.h
                    radius: cardCase.radius
                    border.width: cardCase.border
                    border.color: cardCase.borderColor
                    color: cardCase.fill
                    Rectangle {
                        visible: cardCase.disc > 0
                        anchors.centerIn: parent
                        width: cardCase.disc
                        height: cardCase.disc
                        radius: cardCase.disc / 2
                        color: "#6d6f78"
                    }
                }
            }
        }
    }
    Component { id: noVideoComponent; NoVideoEnabledAttendees { width: 600; height: 400 } }
    Component { id: memberButtonComponent; DesktopVideoRoomShowMemberButton {} }
    Component { id: controlButtonComponent; DesktopControlIconButton {} }
    Component { id: inviteStripComponent; VideoRoomInviteBar { width: 400 } }
    Component {
        id: shareMenuComponent
        ContentShareMenu {
            width: 320
            height: 180
            Rectangle { anchors.fill: parent; color: "#3D5A80" }
        }
    }
    Component {
        id: hangUpComponent
        HangUpContextMenu {
            id: hangUpMenu
            button: hangUpFace
            Rectangle {
                id: hangUpFace
                z: -1
                implicitWidth: 42
                implicitHeight: 42
                color: Theme.tokens.colors.redPrimary
                TapHandler { onTapped: hangUpMenu.press() }
            }
        }
    }
}

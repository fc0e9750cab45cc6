import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components

Item {
    id: root
    width: 600
    height: 400

    Component { id: appTag; AppTag {} }
    Component { id: reservedTag; Tag { text: "APP" } }

    // A live name beside the run a Row makes of the same parts: the hand-placed run must match it.
    Component {
        id: nicknamePair
        Item {
            id: pair
            property var props
            property alias live: live
            property alias reference: reference
            RealtimeNickname {
                id: live
                userId: pair.props.userId
                showUserInfoOnTap: false
                userIsBot: pair.props.bot ?? false
                tagSpacing: pair.props.tagSpacing ?? 4
                font.pixelSize: pair.props.pixelSize ?? 14
                leading: pair.props.leadingHeight ? leadingBox : null
            }
            // Odd sizes, so that centring has a half pixel to round.
            Component { id: leadingBox; Rectangle { width: 15; height: pair.props.leadingHeight; color: "red" } }
            Row {
                id: reference
                y: 100
                readonly property bool reserved: pair.props.userId === "1"
                // Hidden while inactive: a Loader keeps the size of what it last held.
                Loader {
                    active: !!pair.props.leadingHeight && !reference.reserved
                    visible: active
                    sourceComponent: Rectangle { width: 15; height: pair.props.leadingHeight }
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: live.label.text
                    font: live.label.font
                    anchors.verticalCenter: parent.verticalCenter
                }
                Item { width: reference.reserved ? 4 : (pair.props.tagSpacing ?? 4); height: 1; visible: refTag.active }
                Loader {
                    id: refTag
                    active: reference.reserved || (pair.props.bot ?? false)
                    visible: active
                    sourceComponent: reference.reserved ? reservedTag : appTag
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    Component {
        id: builtName
        RealtimeNickname {
            userId: "501"
            showUserInfoOnTap: false
            userIsBot: true
            builder: Text {
                required property string name
                required property color color
                objectName: "built"
                text: "[" + name + "]"
            }
        }
    }

    Component {
        id: transformedName
        RealtimeNickname {
            property string suffix: " (1)"
            userId: "501"
            showUserInfoOnTap: false
            nameTransform: n => n + suffix
        }
    }

    // An unknown user past the service's own ids: the picture stays empty, the name comes from the record.
    Component {
        id: tappable
        Row {
            property alias avatar: avatar
            property alias name: name
            RealtimeAvatar { id: avatar; userId: "5001"; size: 40; showUserInfoOnTap: true }
            RealtimeNickname { id: name; userId: "5001"; userName: "Someone"; showUserInfoOnTap: true }
        }
    }
    SignalSpy { id: opened; target: UserInfoOpener; signalName: "openRequested" }

    // The views' own colours come from the nearest theme unless set.
    Component {
        id: themed
        Item {
            property alias name: name
            property alias redName: redName
            property alias avatar: avatar
            RealtimeNickname { id: name; userId: "501"; showUserInfoOnTap: false }
            RealtimeNickname { id: redName; userId: "501"; showUserInfoOnTap: false; color: "red" }
            RealtimeAvatar { id: avatar; userId: "501"; size: 32; showUserInfoOnTap: false }
        }
    }

    KorvellaTestCase {
        name: "Nickname"
        when: windowShown

        function place(item, within) {
            const p = item.mapToItem(within, 0, 0)
            return [p.x, p.y, item.width, item.height]
        }

        function test_the_run_is_placed_as_a_row_places_it_data() {
            return [
                { tag: "plain", userId: "501" },
                { tag: "bot", userId: "501", bot: true },
                { tag: "bot, wide gap, odd text", userId: "501", bot: true, tagSpacing: 8, pixelSize: 13 },
                { tag: "service account", userId: "1" },
                { tag: "leading taller than the name", userId: "501", leadingHeight: 23 },
                { tag: "leading and bot", userId: "501", bot: true, leadingHeight: 11, pixelSize: 15 },
                { tag: "service account ignores leading", userId: "1", leadingHeight: 23 },
            ]
        }
        function test_the_run_is_placed_as_a_row_places_it(data) {
            const pair = createTemporaryObject(nicknamePair, root, { props: data })
            tryVerify(() => pair.live.live.hasName, 10000)
            checkRun(pair)
        }

        // The run is placed again when the tag, the leading view, the font or the user change after it is made.
        function test_the_run_follows_changes_after_it_is_made() {
            const pair = createTemporaryObject(nicknamePair, root, { props: { userId: "501" } })
            tryVerify(() => pair.live.live.hasName, 10000)
            for (const props of [{ userId: "501", bot: true, leadingHeight: 11, pixelSize: 15 },
                                 { userId: "1", leadingHeight: 23 }, { userId: "501", tagSpacing: 8, pixelSize: 13 }]) {
                pair.props = props
                tryVerify(() => pair.live.live.hasName, 10000)
                checkRun(pair)
            }
        }

        function test_a_transform_follows_what_it_reads() {
            const name = createTemporaryObject(transformedName, root)
            tryCompare(name.label, "text", "User 501 (1)", 10000)
            name.suffix = " (2)"
            compare(name.label.text, "User 501 (2)")
            compare(name.implicitWidth, name.label.implicitWidth)
        }

        // A tap on the picture or the name asks for the user's profile beside it; not when the caller says not.
        function test_a_tap_opens_the_profile_beside_the_view() {
            const row = createTemporaryObject(tappable, root)
            tryVerify(() => row.name.live.hasName, 10000)
            waitForRendering(row)
            for (const view of [row.avatar, row.name]) {
                opened.clear()
                mouseClick(view)
                compare(opened.count, 1)
                compare(opened.signalArguments[0][0], "5001")
                compare(opened.signalArguments[0][1], view)
                view.showUserInfoOnTap = false
                mouseClick(view)
                compare(opened.count, 1, "a view that does not open the profile")
            }
        }

        function checkRun(pair) {
            const live = pair.live, reference = pair.reference
            waitForRendering(live)
            compare([live.implicitWidth, live.implicitHeight], [reference.implicitWidth, reference.implicitHeight])
            const parts = reference.children
            compare(place(live.label, live), place(parts[1], reference), "the name")
            const tag = findChild(live, "botTag")
            compare(tag !== null, parts[3].active, "the tag is made only when it shows")
            if (tag)
                compare(place(tag, live), place(parts[3], reference), "the tag")
            const leading = live.front
            compare(leading !== null, parts[0].active, "the leading view is made only when it shows")
            if (leading)
                compare(place(leading, live), place(parts[0], reference), "the leading view")
        }

        function test_a_builder_replaces_the_run() {
            const name = createTemporaryObject(builtName, root)
            tryVerify(() => findChild(name, "built") !== null, 10000)
            const built = findChild(name, "built")
            tryCompare(built, "text", "[User 501]", 10000)
            compare([name.implicitWidth, name.implicitHeight], [built.implicitWidth, built.implicitHeight])
            verify(!name.label.visible)
            compare(findChild(name, "botTag"), null)
        }

        function test_the_colours_follow_the_nearest_theme() {
            const views = createTemporaryObject(themed, root)
            const label = findChild(views.name, "nickname")
            const light = Theme.tokens.colors
            verify(Qt.colorEqual(views.name.color, light.text01))
            verify(Qt.colorEqual(label.color, light.text01))
            verify(Qt.colorEqual(views.avatar.backgroundColor, light.fill01))
            views.Theme.mode = Theme.Dark
            const dark = views.Theme.tokens.colors
            verify(!Qt.colorEqual(dark.text01, light.text01))
            verify(Qt.colorEqual(views.name.color, dark.text01))
            verify(Qt.colorEqual(label.color, dark.text01))
            verify(Qt.colorEqual(views.avatar.backgroundColor, dark.fill01))
            verify(Qt.colorEqual(views.redName.color, "red"))
            // Moved out of the dark scope, they take the switcher's colours again.
            views.name.parent = root
            views.avatar.parent = root
            verify(Qt.colorEqual(views.name.color, light.text01))
            verify(Qt.colorEqual(views.avatar.backgroundColor, light.fill01))
        }

        function test_an_unknown_user_without_a_record_takes_no_room() {
            const pair = createTemporaryObject(nicknamePair, root, { props: { userId: "40404", bot: true } })
            wait(50)
            compare([pair.live.implicitWidth, pair.live.implicitHeight], [0, 0])
            compare(findChild(pair.live, "botTag"), null)
        }
    }
}

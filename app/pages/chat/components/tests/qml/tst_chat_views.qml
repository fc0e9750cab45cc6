import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.Chat.Components
import Korvella.ChatViewsTest

Item {
    id: root
    width: 900
    height: 700

    RouterView { id: view; anchors.fill: parent; host: ChatViewsTest.routerHost }

    Rectangle {
        id: gallery
        x: 20; y: 20
        width: mosaics.width + 40
        height: mosaics.height + 40
        color: "white"
        Row {
            id: mosaics
            x: 20; y: 20
            spacing: 16
            Repeater {
                model: [
                    { icon: "", members: [] },
                    { icon: "", members: ["101"] },
                    { icon: "", members: ["101", "102"] },
                    { icon: "", members: ["101", "102", "103"] },
                    { icon: "", members: ["101", "102", "103", "104", "105", "106"] }
                ]
                delegate: GroupChatIcon {
                    required property var modelData
                    required property int index
                    objectName: "mosaic_" + index
                    size: 80
                    icon: modelData.icon
                    avatarMembers: modelData.members
                }
            }
        }
    }

    MemberList {
        id: members
        y: 160
        width: 320
        height: 400
        channelId: "900"
    }

    KorvellaTestCase {
        name: "ChatViews"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(root.Window.window))
            const names = ["Ada", "Bo", "Cy", "Di", "Ed", "Flo"]
            for (let i = 0; i < names.length; ++i) ChatViewsTest.putUser(String(101 + i), names[i])
            ChatViewsTest.putUser("201", "Mira Holt")
            ChatViewsTest.putUser("202", "Jonas Berg")
            ChatViewsTest.putUser("203", "Lena Park")
        }
        function init() {
            ChatViewsTest.reset()
            tryVerify(() => ChatViewsTest.depth() === 1, 10000)
        }
        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(ChatViewsTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function pick(name) {
            const page = findChild(view, "page_" + ChatViewsTest.topPageKey())
            return page ? findChild(page, name) : null
        }

        function test_mosaics_place_the_avatars() {
            const empty = findChild(gallery, "mosaic_0")
            compare(empty.layout.kind, "empty")
            verify(findChild(empty, "groupAvatar_0") === null)
            const single = findChild(gallery, "mosaic_1")
            verify(findChild(single, "groupSymbol").visible)
            compare(findChild(single, "groupCircle").color, Theme.tokens.colors.orangePrimary)
            verify(findChild(single, "groupAvatar_0") === null, "one member shows no avatar")
            const two = findChild(gallery, "mosaic_2")
            const over = findChild(two, "groupAvatar_1")
            compare(over.userId, "101")
            compare(over.x, 8)
            fuzzyCompare(over.y, 27.2, 0.001)
            compare(over.borderWidth, 2)
            const six = findChild(gallery, "mosaic_4")
            verify(findChild(six, "groupAvatar_3") !== null)
            verify(findChild(six, "groupAvatar_4") === null, "only the first four")
            compare(findChild(six, "groupAvatar_3").x, 40)
            // Members without pictures: each circle carries the first letter of its member's name.
            const named = createTemporaryObject(Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Chat/Components/GroupChatIcon.qml"),
                                                root, { size: 80, avatarMembers: ["101", "102", "103", "104"] })
            const initials = { "101": "A", "102": "B", "103": "C", "104": "D" }
            for (let i = 0; i < 4; ++i) {
                const avatar = findChild(named, "groupAvatar_" + i)
                tryVerify(() => findChild(avatar, "groupAvatarInitial").visible, 10000)
                compare(findChild(avatar, "groupAvatarInitial").text, initials[avatar.userId])
            }
            // A member whose record arrives after the icon is drawn gets the letter then.
            const later = createTemporaryObject(Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Chat/Components/GroupChatIcon.qml"),
                                                root, { size: 80, avatarMembers: ["101", "177"] })
            const late = [0, 1].map(i => findChild(later, "groupAvatar_" + i)).filter(a => a.userId === "177")[0]
            verify(late !== undefined)
            verify(!findChild(late, "groupAvatarInitial").visible, "no letter while the member is unknown")
            ChatViewsTest.putUser("177", "zora")
            tryCompare(findChild(late, "groupAvatarInitial"), "text", "Z", 10000)
            verify(findChild(late, "groupAvatarInitial").visible)
            waitForRendering(gallery)
            save(gallery, "group_chat_icon_mosaics.png")
        }

        function test_picture_replaces_the_mosaic() {
            const icon = createTemporaryObject(Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Chat/Components/GroupChatIcon.qml"),
                                               root, { size: 80, icon: "https://cdn.example/g.png", avatarMembers: ["1", "2"] })
            verify(icon !== null)
            verify(findChild(icon, "groupPicture").visible)
            verify(!findChild(icon, "groupCircle").visible)
            compare(icon.implicitHeight, 84)
        }

        function test_notice_closes_only_with_its_button_data() {
            return [{ tag: "with message", message: "The group is full", shown: true },
                    { tag: "empty message", message: "", shown: false }]
        }
        function test_notice_closes_only_with_its_button(data) {
            const result = ChatViews.showGroupChatInfoDialog(data.message, "Cannot join")
            tryVerify(() => ChatViewsTest.depth() === 2, 10000)
            tryVerify(() => pick("groupChatInfoTitle") !== null, 10000)
            compare(pick("groupChatInfoTitle").text, "Cannot join")
            compare(pick("groupChatInfoMessage").visible, data.shown)
            waitForRendering(view)
            if (data.shown) save(view, "group_chat_info_dialog.png")
            mouseClick(view, 5, 5)  // the barrier
            wait(100)
            compare(ChatViewsTest.depth(), 2, "a tap outside leaves it open")
            verify(!result.done)
            mouseClick(pick("dialogOkButton"))
            tryVerify(() => result.done, 10000)
            compare(result.value, true)
            tryVerify(() => ChatViewsTest.depth() === 1, 10000)
        }

        function test_member_rows_data() {
            return [{ tag: "none", ids: [], rows: 0 }, { tag: "one", ids: ["201"], rows: 1 },
                    { tag: "three", ids: ["201", "202", "203"], rows: 3 }]
        }
        function test_member_rows(data) {
            members.landscape = false
            members.userIds = data.ids
            tryCompare(members, "count", data.rows, 10000)
            let dividers = 0
            for (let i = 0; i < data.ids.length; ++i) {
                const cell = findChild(members, "memberCell_" + data.ids[i])
                verify(cell !== null)
                if (findChild(cell, "memberDivider").visible) ++dividers
            }
            compare(dividers, Math.max(0, data.rows - 1))
            if (data.rows === 3) {
                waitForRendering(members)
                save(members, "member_rows_portrait.png")
            }
        }

        function test_portrait_row_opens_the_sheet_for_the_channel() {
            members.landscape = false
            members.userIds = ["201", "202"]
            tryVerify(() => findChild(members, "memberRow_202") !== null, 10000)
            mouseClick(findChild(members, "memberRow_202"))
            compare(ChatViewsTest.sheets, ["202@900"])
        }

        function test_landscape_row_toggles_its_profile_card() {
            members.landscape = true
            members.userIds = ["201", "202"]
            tryVerify(() => findChild(members, "memberRow_201") !== null, 10000)
            const row = findChild(members, "memberRow_201")
            mouseClick(row)
            tryVerify(() => row.open, 10000)
            const pop = findChild(row, "memberPopover")
            tryVerify(() => pop.panel && pop.panel.measured, 10000)
            verify(findChild(pop.panel, "memberProfileCard") !== null)
            mouseClick(root, 880, 680)  // outside
            tryVerify(() => !row.open, 10000)
            mouseClick(row)
            tryVerify(() => row.open, 10000, "the same row opens it again")
            compare(ChatViewsTest.sheets.length, 0)
            row.open = false
        }
    }
}

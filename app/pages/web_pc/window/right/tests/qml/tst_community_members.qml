import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.WebPc.Right
import Korvella.RightPaneTest

Item {
    id: root
    width: 960
    height: 720

    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background01 }
    Component { id: pageComponent; CommunityMembersWebPage { anchors.fill: parent; communityId: "c1" } }

    // A row's face above the items the row was made of before, for the same member: the two must draw alike.
    Component {
        id: facePair
        Item {
            id: pair
            property string name
            property string username
            property color roleColor: "transparent"
            property string stateText
            property bool muted: false
            property bool menuEnabled: true
            property bool lastRow: false
            property real rowWidth: 852
            readonly property real unit: (rowWidth - 36) / 9
            readonly property real rowHeight: face.height
            width: rowWidth
            height: 2 * rowHeight
            Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background03 }
            CommunityMemberFace {
                id: face
                width: pair.rowWidth
                height: contentHeight + 20
                name: pair.name
                roleColor: pair.roleColor
                username: pair.username
                stateText: pair.stateText
                muted: pair.muted
                menuEnabled: pair.menuEnabled
                divider: !pair.lastRow
                colors: Theme.tokens.colors
                fontFamily: Theme.controls.fontFamily
            }
            Item {
                y: pair.rowHeight
                width: pair.rowWidth
                height: content.height + 20
                Item {
                    id: content
                    y: 10
                    width: parent.width
                    height: Math.max(identity.height, stateCell.height)
                    Item {
                        id: identity
                        width: pair.unit * 3
                        height: Math.max(32, memberName.height + username.height)
                        Text {
                            id: memberName
                            x: 44
                            y: Math.round((parent.height - memberName.height - username.height) / 2)
                            width: parent.width - 44
                            elide: Text.ElideRight
                            text: pair.name
                            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                            color: pair.roleColor.a > 0 ? pair.roleColor : Theme.tokens.colors.text01
                        }
                        Text {
                            id: username
                            x: 44
                            y: memberName.y + memberName.height
                            width: parent.width - 44
                            elide: Text.ElideRight
                            text: pair.username
                            font { family: Theme.controls.fontFamily; pixelSize: 12 }
                            color: Theme.tokens.colors.text07
                        }
                    }
                    Text {
                        id: stateCell
                        x: pair.unit * 6 + 24
                        width: pair.unit * 2
                        anchors.verticalCenter: parent.verticalCenter
                        text: pair.stateText
                        font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.Medium }
                        color: pair.muted ? Theme.tokens.colors.text04 : Theme.tokens.colors.primary03
                    }
                }
                WebIconButton {
                    x: content.x + content.width - (pair.unit + size) / 2
                    y: content.y + (content.height - size) / 2
                    enabled: pair.menuEnabled
                    opacity: enabled ? 1 : 0.38
                    icon: 0xF182
                    iconSize: 16
                    size: 28
                }
                Rectangle {
                    visible: !pair.lastRow
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 0.5
                    color: Theme.tokens.colors.line01
                }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "CommunityMembers"
        when: windowShown
        property Item page: null

        function init() {
            verify(UiHost.install(root.Window.window))
            RightPaneTest.reset()
            RightPaneTest.clearRequests()
        }
        function cleanup() {
            if (page) page.destroy()
            page = null
        }
        function openPage() {
            page = createTemporaryObject(pageComponent, root)
            tryVerify(() => page.pane.loaded && !page.pane.loading, 10000)
            return page
        }
        function atRest(item) {
            let last = null
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const still = last !== null && last.x === p.x && last.y === p.y
                last = p
                return still && item.visible
            }, 10000)
        }
        function itemOf(userId) {
            return findChild(page, "memberItem_" + userId)
        }
        // The shown menu entries, each {label, trailing, row}.
        function menuEntries() {
            const out = []
            const walk = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "menuEntry" && c.visible && c.entry) out.push(c)
                    walk(c)
                }
            }
            walk(UiHost.layer.popupLayer)
            return out
        }
        function entryLabelled(label) {
            return menuEntries().find(e => e.entry.label === label) || null
        }
        // Whether the entry's middle lies in its menu's shown area.
        function laidOut(e) {
            let scroll = e.parent
            while (scroll && scroll.objectName !== "menuScroll") scroll = scroll.parent
            if (!scroll) return false
            const c = e.mapToItem(scroll, e.width / 2, e.height / 2)
            return c.x >= 0 && c.x < scroll.width && c.y >= 0 && c.y < scroll.height
        }
        // Pressed once the menu has laid its rows out and the entry has not been rebuilt under it. A row stands
        // at its place before its panel has grown around it (the rows' column is sized when the next frame is
        // prepared), and a press there lands outside the clipped panel and closes the menu.
        function tapEntry(label) {
            const e = entryLabelled(label)
            verify(e !== null, label)
            tryVerify(() => laidOut(e), 10000, label)
            atRest(e)
            tryVerify(() => entryLabelled(label) === e, 10000)
            mouseClick(e)
        }
        function save(name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(root.Window.window.contentItem)
                let saved = false
                let ok = false
                root.Window.window.contentItem.grabToImage(function(r) { ok = r.saveToFile(RightPaneTest.path(name + (dark ? "_dark" : "_light") + ".png")); saved = true })
                tryVerify(() => saved, 10000)
                verify(ok, name)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function test_1_pagesOfTwentyWithTheCountAndTheRoleChips() {
            RightPaneTest.muteEight(3600)
            openPage()
            compare(page.pane.total, 29)
            compare(page.pane.count, 20)
            compare(RightPaneTest.requests("/members/search")[0], "GET /v3/communities/c1/members/search keyword= limit=20 after=1")
            compare(findChild(page, "memberCount").text, "29 members")
            // Three roles: the highest as the chip, then "+3".
            tryVerify(() => itemOf("7") !== null, 10000)
            const seven = itemOf("7")
            tryCompare(findChild(seven, "highestRoleChip"), "text", "Mods", 10000)
            compare(findChild(seven, "extraRolesChip").text, "+3")
            verify(findChild(seven, "extraRolesChip").visible)
            // One role: its chip alone.
            const eightsExtra = findChild(itemOf("8"), "extraRolesChip")
            verify(eightsExtra === null || !eightsExtra.visible)
            verify(/^Mute duration: (00:59:[0-9]{2}|01:00:00)$/.test(findChild(itemOf("8"), "memberFace").stateText))
            compare(findChild(itemOf("9"), "memberFace").stateText, "normal")
            // Own row: no "Message", nothing else for the owner on itself: the button is off.
            verify(!findChild(itemOf("42"), "memberMenuButton").enabled)
            verify(findChild(itemOf("9"), "memberMenuButton").enabled)
            save("member_pane")
            // The end of the list asks for page 2, which holds the last 9.
            const table = findChild(page, "memberTable")
            table.positionViewAtEnd()
            tryVerify(() => page.pane.count === 29 && page.pane.ended, 10000)
            compare(RightPaneTest.requests("/members/search")[1], "GET /v3/communities/c1/members/search keyword= limit=20 after=2")
            compare(page.pane.total, 29)
        }

        function test_2_aSearchTypedWhileAPageLoadsIsRunAfterIt() {
            openPage()
            page.pane.typingDelayMs = 10
            RightPaneTest.clearRequests()
            page.pane.refresh()
            verify(page.pane.loading)
            page.pane.keyword = "Sev"
            tryVerify(() => page.pane.shownKeyword === "Sev" && !page.pane.loading, 10000)
            compare(page.pane.count, 1)
            compare(page.pane.total, 1)
            const sent = RightPaneTest.requests("/members/search")
            compare(sent.length, 2)
            compare(sent[1], "GET /v3/communities/c1/members/search keyword=Sev limit=20 after=1")
            // Nobody found: "0 members" and the empty text.
            page.pane.keyword = "nobody"
            tryVerify(() => page.pane.shownKeyword === "nobody" && !page.pane.loading, 10000)
            compare(findChild(page, "memberCount").text, "0 members")
            verify(findChild(page, "membersEmpty").visible)
        }

        function test_3_theAddRoleChipGivesAndTakesRolesWithTheWholeList() {
            openPage()
            tryVerify(() => itemOf("8") !== null, 10000)
            const chip = findChild(itemOf("8"), "addRoleChip")
            verify(chip.visible)
            atRest(chip)
            mouseClick(chip)
            tryVerify(() => menuEntries().length === 3, 10000)
            // Highest first, bots and everyone left out, the held role ticked.
            compare(menuEntries().map(e => e.entry.label), ["Mods", "Helpers", "Artists"])
            compare(entryLabelled("Helpers").entry.trailing.value, true)
            compare(entryLabelled("Mods").entry.trailing.value, false)
            tapEntry("Mods")
            tryVerify(() => RightPaneTest.requests("/members/8/roles").length === 1, 10000)
            compare(RightPaneTest.requests("/members/8/roles")[0], 'PUT /v1/communities/c1/members/8/roles keyword= limit= after= {"role_ids":["helpers","mods"]}')
            tryVerify(() => entryLabelled("Mods") !== null && entryLabelled("Mods").entry.trailing.value === true, 10000)
            // The menu stays open; the chips follow.
            tryCompare(findChild(itemOf("8"), "highestRoleChip"), "text", "Mods", 10000)
            compare(findChild(itemOf("8"), "extraRolesChip").text, "+2")
            save("member_pane_role_menu")
            // A refused removal comes back with the service's message.
            RightPaneTest.refuse("CommunityApi.editCommunityMemberRoles", "Your role is too low")
            tapEntry("Helpers")
            tryVerify(() => RightPaneTest.refusals().indexOf("Your role is too low") >= 0, 10000)
            compare(RightPaneTest.requests("/members/8/roles")[1], 'PUT /v1/communities/c1/members/8/roles keyword= limit= after= {"role_ids":["mods"]}')
            tryVerify(() => RightPaneTest.memberRoles("8").indexOf("helpers") >= 0, 10000)
            tryVerify(() => entryLabelled("Helpers").entry.trailing.value === true, 10000)
            keyClick(Qt.Key_Escape)
        }

        function test_4_aMuteCountsDownToNormal() {
            RightPaneTest.muteEight(2)
            openPage()
            tryVerify(() => itemOf("8") !== null, 10000)
            const cell = findChild(itemOf("8"), "memberFace")
            verify(cell.stateText.startsWith("Mute duration: 00:00:0"))
            tryCompare(cell, "stateText", "normal", 10000)
        }

        function test_5_aRemovedRowLeavesAndTheCountStays() {
            openPage()
            tryVerify(() => itemOf("9") !== null, 10000)
            page.pane.removeUser("9")
            tryVerify(() => itemOf("9") === null, 10000)
            compare(page.pane.count, 19)
            compare(page.pane.total, 29)
        }

        // The "+N" chip, the add-role chip and the "more" button share one press area and one menu slot: each
        // opens its own menu (only the add-role menu ticks its entries), and a press beside the chips opens none.
        function test_5b_eachChipAndTheButtonOpenTheirOwnMenu() {
            openPage()
            tryVerify(() => itemOf("7") !== null && itemOf("9") !== null, 10000)
            const seven = itemOf("7")
            tryCompare(findChild(seven, "extraRolesChip"), "text", "+3", 10000)
            const cases = [
                { press: findChild(seven, "extraRolesChip"), labels: seven.state_.roles.map(r => r.label), ticks: false },
                { press: findChild(seven, "addRoleChip"), labels: ["Mods", "Helpers", "Artists"], ticks: true },
                { press: findChild(itemOf("9"), "memberMenuButton"), labels: itemOf("9").state_.menu.map(e => e.label), ticks: false },
                { press: findChild(seven, "extraRolesChip"), labels: seven.state_.roles.map(r => r.label), ticks: false },
            ]
            for (const c of cases) {
                verify(c.labels.length > 1, c.press.objectName)
                atRest(c.press)
                mouseClick(c.press)
                tryVerify(() => menuEntries().length === c.labels.length, 10000, c.press.objectName)
                compare(menuEntries().map(e => e.entry.label), c.labels)
                verify(menuEntries().every(e => !!(e.entry.trailing && e.entry.trailing.value !== undefined) === c.ticks))
                keyClick(Qt.Key_Escape)
                tryVerify(() => menuEntries().length === 0, 10000)
            }
            const cell = findChild(seven, "roleCell")
            mouseClick(cell, cell.width - 2, cell.height / 2)
            wait(300)
            compare(menuEntries().length, 0)
        }

        // Rows scrolled past come back as other members: each shows its own member's state, a muted one's
        // countdown included, after the countdown has ticked.
        function test_6_aReusedRowShowsItsOwnMember() {
            RightPaneTest.muteEight(3600)
            openPage()
            tryVerify(() => itemOf("8") !== null, 10000)
            wait(1300)
            const table = findChild(page, "memberTable")
            const shown = function() {
                const out = []
                const rows = table.contentItem.children
                for (let i = 0; i < rows.length; ++i)
                    if (rows[i].visible && rows[i].objectName.startsWith("memberItem_")) out.push(rows[i])
                return out
            }
            table.positionViewAtEnd()
            tryVerify(() => page.pane.count === 29 && page.pane.ended, 10000)
            table.positionViewAtEnd()
            tryVerify(() => itemOf("8") === null && shown().length > 3, 10000)
            for (const row of shown())
                compare(findChild(row, "memberFace").stateText, "normal", row.objectName)
            table.positionViewAtBeginning()
            tryVerify(() => itemOf("8") !== null, 10000)
            verify(/^Mute duration: 00:59:[0-9]{2}$/.test(findChild(itemOf("8"), "memberFace").stateText))
            for (const row of shown())
                if (row.objectName !== "memberItem_8") compare(findChild(row, "memberFace").stateText, "normal", row.objectName)
        }

        // The "more" button is a press area over the glyph the face draws: the pointer on it tints it, as the
        // icon button did, and leaving it takes the tint away.
        function test_6b_theMenuButtonIsTintedWhileThePointerIsOnIt() {
            openPage()
            tryVerify(() => itemOf("9") !== null, 10000)
            const button = findChild(itemOf("9"), "memberMenuButton")
            const face = findChild(itemOf("9"), "memberFace")
            atRest(button)
            // Within the tint's top edge, clear of the glyph.
            const at = button.mapToItem(root, 14, 3)
            // A grab draws the window as it stands.
            const pixel = () => grabImage(root).pixel(Math.round(at.x), Math.round(at.y))
            const before = pixel()
            mouseMove(button, 14, 14)
            tryVerify(() => face.menuHovered, 10000)
            const tinted = pixel()
            verify(tinted.r < before.r - 0.05, "tinted grey: " + tinted + " over " + before)
            mouseMove(root, 2, 2)
            tryVerify(() => !face.menuHovered, 10000)
            compare(pixel(), before)
        }

        // The face stands in for the names, the state, the menu's glyph and the divider of the row's items.
        function test_7_aRowFaceDrawsAsTheItemsItReplaced_data() {
            return [
                { tag: "plain", name: "Nine", username: "user9", stateText: "normal" },
                { tag: "role colour, muted", name: "Eight", username: "user8", roleColor: "#e67e22",
                  stateText: "Mute duration: 00:59:59", muted: true },
                { tag: "long names elided", name: "A member whose name runs far past the column it stands in",
                  username: "a_user_name_that_is_also_far_longer_than_its_column", stateText: "normal" },
                { tag: "own row: no menu, last row", name: "Me", username: "user42", stateText: "normal",
                  menuEnabled: false, lastRow: true },
                { tag: "narrow pane", name: "Seven", username: "user7", stateText: "normal", rowWidth: 601 },
            ]
        }
        function test_7_aRowFaceDrawsAsTheItemsItReplaced(data) {
            const p = createTemporaryObject(facePair, root, {
                name: data.name, username: data.username, roleColor: data.roleColor || "transparent",
                stateText: data.stateText, muted: !!data.muted, menuEnabled: data.menuEnabled !== false,
                lastRow: !!data.lastRow, rowWidth: data.rowWidth || 852 })
            waitForRendering(p)
            const image = grabImage(p)
            const h = p.rowHeight
            verify(h > 20)
            const apart = (a, b) => Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
            let differing = 0, first = ""
            for (let y = 0; y < h; ++y)
                for (let x = 0; x < p.width; ++x)
                    if (apart(image.pixel(x, y), image.pixel(x, y + h)) > 0) {
                        if (differing++ === 0) first = x + "," + y
                    }
            compare(differing, 0, "first at " + first)
        }
    }
}

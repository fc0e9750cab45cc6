// The desktop shell's widgets, drop-downs and menus in a real offscreen window: real mouse, hover and keys.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.PowerForm
import Korvella.WebPc.Components
import Korvella.WebPcTest

Item {
    id: host
    width: 1000
    height: 700

    property int underTaps: 0
    Rectangle {
        anchors.fill: parent
        color: Theme.tokens.colors.background02
        TapHandler { onTapped: host.underTaps++ }
    }

    readonly property var threeHours: [{ label: "2 hours", value: 2 }, { label: "4 hours", value: 4 },
                                       { label: "8 hours", value: 8 }]
    property int changes: 0
    property var lastChange: undefined

    PowerForm {
        id: form
        x: 20
        width: 300
        height: 44
        initValue: ({ duration: 4 })
        AppDropDownButton {
            id: drop
            objectName: "durationDrop"
            width: 300
            name: "duration"
            items: host.threeHours
            hint: "Pick one"
            onChanged: (v) => { host.changes++; host.lastChange = v }
        }
    }
    PowerForm {
        id: otherForm
        x: 360
        y: 20
        width: 240
        height: 44
        initValue: ({ pause: 99 })
        AppDropDownButton {
            id: unmatched
            width: 240
            name: "pause"
            items: host.threeHours
            hint: "No pause"
        }
    }
    PowerForm {
        x: 640
        y: 20
        width: 240
        height: 44
        AppDropDownButton {
            id: disabledDrop
            width: 240
            name: "off"
            items: host.threeHours
            disabled: true
        }
    }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                Rectangle {
                    required property int modelData
                    Theme.mode: modelData
                    width: 452
                    height: 620
                    color: Theme.tokens.colors.background02
                    Gallery { x: 16; y: 16 }
                }
            }
        }
    }

    KorvellaTestCase {
        name: "DesktopWidgets"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(host.Window.window))
        }
        function shot(item, name) {
            waitForRendering(item)
            let saved = false
            item.grabToImage(function(result) { result.saveToFile(WebPcTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
        }
        // The whole window in both themes, once `settled` holds (the panel's fade is over).
        function shotBoth(name, settled) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                tryVerify(settled, 10000)
                shot(host.Window.contentItem, name + (dark ? "_dark.png" : "_light.png"))
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        // The route popover has faded and grown in: its rows are where they will stay.
        function settle() {
            tryVerify(() => { const p = findChild(UiHost.layer.modalLayer, "popoverPanel"); return p && p.opacity === 1 }, 10000)
        }
        function place(y) {
            form.y = y
            wait(0)
        }
        function rows(d) { return d.list ? findChild(d.list, "dropDownRows") : null }
        function row(d, i) {
            let r = null
            tryVerify(() => (r = findChild(d.list, "dropDownRow_" + i)) !== null, 10000)
            return r
        }
        function init() { host.changes = 0 }
        function cleanup() {
            drop.open = false
            Menu.hide(false)
        }

        function test_dropDownOpensAboveWhenTheRoomBelowIsTooSmall() {
            // The window is 700 high; the button 44: its bottom at 700 - room.
            const cases = [{ room: 100, above: true }, { room: 132, above: false }, { room: 300, above: false }]
            for (const c of cases) {
                place(700 - 44 - c.room)
                mouseClick(drop.button)
                tryVerify(() => drop.list !== null, 10000)
                compare(drop.list.height, 132)
                const top = drop.list.mapToItem(null, 0, 0).y
                const button = drop.button.mapToItem(null, 0, 0).y
                if (c.above) compare(top, button - 4 - 132, "room " + c.room)
                else compare(top, button + 44 + 4, "room " + c.room)
                compare(findChild(drop.button, "dropDownArrow").codePoint, 62045)
                const under = host.underTaps
                mouseClick(drop.button)  // consumed by the outside layer: only closes
                tryVerify(() => drop.list === null, 10000, "room " + c.room)
                compare(host.underTaps, under)
                verify(!drop.open)
            }
        }

        function test_twentyRowsStopAt280AndScroll() {
            place(40)
            const many = []
            for (let i = 0; i < 20; ++i) many.push({ label: "Row " + i, value: i })
            drop.items = many
            mouseClick(drop.button)
            tryVerify(() => drop.list !== null, 10000)
            compare(drop.list.height, 280)
            verify(rows(drop).contentHeight > 280)
            drop.open = false
            drop.items = host.threeHours
        }

        function test_unmatchedValueShowsTheHintAndNoTick() {
            compare(findChild(unmatched.button, "dropDownText").text, "No pause")
            mouseClick(unmatched.button)
            tryVerify(() => unmatched.list !== null, 10000)
            for (let i = 0; i < 3; ++i)
                verify(!findChild(row(unmatched, i), "dropDownTick").visible)
            unmatched.open = false
        }

        function test_disabledNeverOpens() {
            mouseClick(disabledDrop.button)
            wait(50)
            verify(!disabledDrop.open)
            verify(disabledDrop.list === null)
            const arrow = findChild(disabledDrop.button, "dropDownArrow")
            compare(arrow.codePoint, 62095)
            compare(String(arrow.color), String(Theme.tokens.colors.text04))
        }

        function test_repickingTheSelectedEntryStillWritesAndCalls() {
            place(40)
            compare(findChild(drop.button, "dropDownText").text, "4 hours")
            mouseClick(drop.button)
            tryVerify(() => drop.list !== null, 10000)
            const second = row(drop, 1)
            verify(findChild(second, "dropDownTick").visible)
            mouseClick(second)
            tryVerify(() => drop.list === null, 10000)
            compare(host.changes, 1)
            compare(host.lastChange, 4)
            compare(form.formState.getFieldValue("duration"), 4)
            mouseClick(drop.button)
            tryVerify(() => drop.list !== null, 10000)
            mouseClick(row(drop, 2))
            compare(form.formState.getFieldValue("duration"), 8)
            compare(findChild(drop.button, "dropDownText").text, "8 hours")
            compare(host.changes, 2)
        }

        Component {
            id: selectorComponent
            PowerForm {
                id: selectorForm
                property alias selector: selector
                property var picked: null
                x: 360
                y: 200
                width: 240
                height: 44
                SelectorItem {
                    id: selector
                    width: 240
                    name: "max_uses__maxUses"
                    options: [{ value: 0, label: "Infinity" }, { value: 10, label: "10" }]
                    selected: ({ value: 10, label: "10" })
                    onChanged: (option) => selectorForm.picked = option
                }
            }
        }
        // The selected option shows until the field holds another; a pick writes the value and hands on the option.
        function test_selectorWritesTheValueAndHandsOnTheOption() {
            const f = createTemporaryObject(selectorComponent, host)
            const d = f.selector.dropDown
            compare(findChild(d.button, "dropDownText").text, "10")
            compare(d.button.height, 44)
            mouseClick(d.button)
            tryVerify(() => d.list !== null, 10000)
            compare(d.list.height, 88)
            const first = row(d, 0)
            shot(host.Window.contentItem, "selector_item_open.png")
            mouseClick(first)
            tryVerify(() => d.list === null, 10000)
            compare(f.formState.getFieldValue("max_uses__maxUses"), 0)
            compare(f.picked.label, "Infinity")
            compare(findChild(d.button, "dropDownText").text, "Infinity")
        }

        Component {
            id: countryDropdown
            AppDropdown {
                x: 400
                y: 200
                width: 160
                height: 40
                items: ["Austria", "Brazil", "Chile", "Denmark"]
                filter: (entry, query) => entry.toLowerCase().indexOf(query.toLowerCase()) >= 0
                itemBuilder: Text { property var modelData; text: modelData; leftPadding: 16; verticalAlignment: Text.AlignVCenter }
                Rectangle { width: 160; height: 40; color: "lightgrey"; Text { anchors.centerIn: parent; text: "+43" } }
            }
        }
        function test_searchableDropdownQueryLivesWhileOpen() {
            const d = createTemporaryObject(countryDropdown, host)
            let picked = null
            d.onChanged = (entry) => picked = entry
            mouseClick(d)
            tryVerify(() => d.panel !== null, 10000)
            const field = findChild(d.panel, "searchInput")
            field.forceActiveFocus()
            keyClick("z")
            keyClick("z")
            compare(d.query, "zz")
            compare(findChild(d.panel, "appDropdownList").count, 0)
            verify(d.open)
            mouseClick(host, 900, 650)  // the barrier
            tryVerify(() => d.panel === null, 10000)
            mouseClick(d)
            tryVerify(() => d.panel !== null, 10000)
            compare(d.query, "")
            compare(findChild(d.panel, "searchInput").text, "")
            compare(findChild(d.panel, "appDropdownList").count, 4)
            keyClick("l")  // the field has no focus by itself: the query stays
            compare(d.query, "")
            shotBoth("app_dropdown_open", () => d.panel.opacity === 1)
            // The panel follows its anchor, and is not drawn while the anchor is off the window.
            d.x += 50
            tryVerify(() => d.panel.mapToItem(null, 0, 0).x === 450, 10000)
            d.y = -100
            tryVerify(() => !d.panel.visible, 10000)
            d.y = 200
            tryVerify(() => d.panel.visible, 10000)
            const list = findChild(d.panel, "appDropdownList")
            mouseClick(list.itemAtIndex(2))
            compare(picked, "Chile")
            tryVerify(() => d.panel === null, 10000)
        }

        Component {
            id: anchorComponent
            Rectangle { x: 200; y: 300; width: 120; height: 36; color: "lightsteelblue" }
        }
        readonly property var roles: [{ label: "Admin", value: "A", icon: 61944 }, { label: "Booster", value: "B" },
                                      { label: "Creator with a very long label that wraps onto a second line and then ends",
                                        value: "C" }]
        function test_checkBoxMenuKeepsTickOrderAndOutsideGivesNothing() {
            const anchor = createTemporaryObject(anchorComponent, host)
            let result = "pending"
            PopoverMenus.showCheckBoxMenu(anchor, roles, ["B"], (r) => result = r)
            let panel = null
            tryVerify(() => (panel = findChild(UiHost.layer.modalLayer, "checkBoxMenu")) !== null
                      && panel.width > 0 && panel.opacity !== undefined, 10000)
            const complete = findChild(panel, "checkBoxMenuComplete")
            tryVerify(() => complete.enabled, 10000)
            settle()
            mouseClick(findChild(panel, "checkBoxMenuRow_2"))
            mouseClick(findChild(panel, "checkBoxMenuRow_0"))
            compare(panel.selection, ["B", "C", "A"])
            shotBoth("check_box_menu", () => true)
            mouseClick(findChild(panel, "checkBoxMenuRow_2"))
            mouseClick(findChild(panel, "checkBoxMenuRow_0"))
            mouseClick(findChild(panel, "checkBoxMenuRow_1"))
            verify(!complete.enabled)
            mouseClick(findChild(panel, "checkBoxMenuRow_2"))
            mouseClick(findChild(panel, "checkBoxMenuRow_0"))
            mouseClick(complete)
            tryCompare(UiHost, "modalCount", 0, 10000)
            compare(result, ["C", "A"])

            result = "pending"
            PopoverMenus.showCheckBoxMenu(anchor, roles, [], (r) => result = r)
            tryVerify(() => (panel = findChild(UiHost.layer.modalLayer, "checkBoxMenu")) !== null, 10000)
            settle()
            mouseClick(findChild(panel, "checkBoxMenuRow_1"))
            const under = host.underTaps
            mouseClick(host, 900, 650)
            tryCompare(UiHost, "modalCount", 0, 10000)
            compare(result, null)
            compare(host.underTaps, under)
        }

        function test_popoverMenuEndsWithTheContentsValue() {
            const anchor = createTemporaryObject(anchorComponent, host)
            let result = "pending"
            PopoverMenus.showPopoverMenu(anchor, popoverContent, (r) => result = r)
            let button = null
            tryVerify(() => (button = findChild(UiHost.layer.modalLayer, "popoverPick")) !== null && button.width > 0, 10000)
            settle()
            mouseClick(button)
            tryCompare(UiHost, "modalCount", 0, 10000)
            compare(result, "video")
            PopoverMenus.showPopoverMenu(anchor, popoverContent, (r) => result = r)
            tryCompare(UiHost, "modalCount", 1, 10000)
            keyClick(Qt.Key_Escape)
            tryCompare(UiHost, "modalCount", 0, 10000)
            compare(result, null)
        }
        Component {
            id: popoverContent
            Rectangle {
                signal finished(var result)
                implicitWidth: 160
                implicitHeight: 48
                color: "transparent"
                Rectangle {
                    objectName: "popoverPick"
                    anchors.fill: parent
                    anchors.margins: 8
                    color: "lightgreen"
                    TapHandler { onTapped: parent.parent.finished("video") }
                }
            }
        }

        Component {
            id: focusables
            Column {
                x: 20
                y: 400
                spacing: 8
                property int taps: 0
                property alias first: first
                FocusableWidget {
                    id: first
                    width: 120
                    height: 40
                    onTap: () => parent.taps++
                    Rectangle { width: 120; height: 40; radius: 16; color: "wheat" }
                }
                FocusableWidget {
                    width: 120
                    height: 40
                    Rectangle { width: 120; height: 40; radius: 16; color: "khaki" }
                }
            }
        }
        function test_focusableWidgetTabSpaceEnterAndClick() {
            const c = createTemporaryObject(focusables, host)
            const first = c.first
            verify(!findChild(first, "focusBorder").visible)
            mouseClick(first)
            compare(c.taps, 1)
            verify(!findChild(first, "focusBorder").visible, "a click shows no keyboard highlight")
            host.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            tryVerify(() => first.activeFocus, 10000)
            verify(findChild(first, "focusBorder").visible)
            compare(findChild(first, "focusBorder").border.width, 4)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(c.taps, 4)
            keyClick(Qt.Key_Space, Qt.ShiftModifier)
            compare(c.taps, 4, "with a modifier: nothing")
        }

        Component {
            id: avatars
            Row {
                x: 20
                y: 500
                spacing: 20
                property alias editable: editable
                property alias fixed: fixed
                property int taps: 0
                WebAvatarEditButton { id: editable; onTap: () => parent.taps++ }
                WebAvatarEditButton { id: fixed }
            }
        }
        function test_avatarEditGlyphOnlyWithOnTap() {
            const r = createTemporaryObject(avatars, host)
            mouseMove(r.fixed, 22, 22)
            wait(50)
            verify(!findChild(r.fixed, "avatarEditGlyph").visible)
            mouseClick(r.fixed)
            compare(r.taps, 0)
            mouseMove(r.editable, 22, 22)
            tryVerify(() => findChild(r.editable, "avatarEditGlyph").visible, 10000)
            mouseClick(r.editable)
            compare(r.taps, 1)
        }

        Component {
            id: pills
            Row {
                x: 20
                y: 600
                spacing: 8
                property alias iconOnly: iconOnly
                property alias labelled: labelled
                LineCardWidget { id: iconOnly; icon: 61944; borderColor: Theme.tokens.colors.border01 }
                LineCardWidget { id: labelled; icon: 61944; text: "Mods" }
            }
        }
        function test_lineCardPadding() {
            const p = createTemporaryObject(pills, host)
            compare(p.iconOnly.horizontalPadding, 4)
            compare(p.iconOnly.implicitWidth, 16 + 8)
            compare(p.labelled.horizontalPadding, 8)
        }

        Component {
            id: regions
            Row {
                x: 500
                y: 500
                spacing: 8
                property alias region: region
                property alias icon: icon
                property int taps: 0
                MouseRegionWidget {
                    id: region
                    width: 80
                    height: 40
                    onTap: () => parent.taps++
                    builder: Rectangle { property bool hovered; color: hovered ? "orange" : "grey" }
                }
                WebIconButton { id: icon; icon: 61862 }
            }
        }
        function test_mouseRegionHoverAndIconButtonTint() {
            const r = createTemporaryObject(regions, host)
            verify(!r.region.hovered)
            mouseClick(r.region)  // a tap with or without hover
            compare(r.taps, 1)
            mouseMove(r.region, 10, 10)
            tryVerify(() => r.region.hovered, 10000)
            mouseMove(host, 990, 690)
            tryVerify(() => !r.region.hovered, 10000)
            compare(findChild(r.icon, "webIconButtonTint").radius, 4)
            mouseMove(r.icon, 5, 5)
            tryVerify(() => r.icon.hovered, 10000)
        }

        Component {
            id: menuContent
            Rectangle { objectName: "menuPanel"; implicitHeight: 120; color: "steelblue" }
        }
        Component {
            id: menuHolder
            MenuAnchor {
                x: 100
                y: 100
                width: 10
                height: 10
                content: menuContent
                geometry: () => ({ rect: Qt.rect(100, 100, 50, 20), position: Qt.point(100, 100), maxHeight: 360,
                                   width: 200 })
                property int dismissals: 0
                onDismissed: dismissals++
            }
        }
        function test_menuAnchorClosesOnABrowserPressOnce() {
            const m = createTemporaryObject(menuHolder, host)
            m.open = true
            compare(WebPcTest.gateHolds(), 1)
            verify(m.panel !== null)
            WebPcTest.browserPress()
            compare(m.dismissals, 1)
            compare(WebPcTest.gateHolds(), 0)
            verify(m.panel === null)
            m.open = false
            compare(WebPcTest.gateHolds(), 0)
        }

        // A screen holds the gate and hears of a press in a browser view, once per listener.
        function test_screensHoldTheGate() {
            let heard = 0
            const listener = () => heard++
            DesktopPlatformViewPointerGate.acquire()
            DesktopPlatformViewPointerGate.addOutsidePointerListener(listener)
            DesktopPlatformViewPointerGate.addOutsidePointerListener(listener)
            verify(DesktopPlatformViewPointerGate.pointerBlocked)
            verify(DesktopPlatformViewPointerGate.focusBlocked)
            WebPcTest.browserPress()
            compare(heard, 1)
            DesktopPlatformViewPointerGate.removeOutsidePointerListener(listener)
            WebPcTest.browserPress()
            compare(heard, 1)
            DesktopPlatformViewPointerGate.release()
            verify(!DesktopPlatformViewPointerGate.pointerBlocked)
        }

        function test_zz_gallery() {
            const g = createTemporaryObject(galleryComponent, host)
            waitForRendering(g)
            shot(g, "desktop_widgets_gallery.png")
            // Both drop-downs open, in the light theme of the window.
            place(40)
            mouseClick(drop.button)
            tryVerify(() => drop.list !== null, 10000)
            g.visible = false
            shotBoth("app_drop_down_button_open", () => drop.list !== null)
        }
    }
}

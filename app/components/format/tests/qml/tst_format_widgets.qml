import QtQuick
import QtQuick.Controls
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.FormatTest

Item {
    id: root
    width: 900
    height: 700

    Shots { id: shots; test: testCase }

    Component {
        id: countdownComponent
        Rectangle {
            width: 200; height: 60
            color: Theme.tokens.colors.background02
            property alias control: timer
            property var answer: true
            property int requests: 0
            VerificationCodeCountdownTimer {
                id: timer
                anchors.centerIn: parent
                onObtainCode: function() { parent.requests++; return parent.answer }
                Component.onCompleted: state.manualTicks = true
            }
        }
    }
    Component {
        id: countryComponent
        Rectangle {
            width: 420; height: 560
            color: Theme.tokens.colors.background02
            property alias list: countries
            property var chosen: null
            CountrySearchList {
                id: countries
                anchors.fill: parent
                onSelected: function(country) { parent.chosen = country }
            }
        }
    }
    Component {
        id: insetComponent
        KeyboardInsetWidget { width: 300; reserveSpace: true }
    }
    Component {
        id: fieldsComponent
        Rectangle {
            anchors.fill: parent
            color: Theme.tokens.colors.background02
            property alias date: dateField
            property alias time: timeField
            property var confirmedDate: null
            property var confirmedTime: null
            property real fieldY: 40
            DatePickerDropdownField {
                id: dateField
                x: 40; y: parent.fieldY; width: 240; height: 40
                value: new Date(2026, 4, 3)
                initialDate: new Date(2026, 4, 3)
                firstDate: new Date(2026, 0, 1)
                lastDate: new Date(2027, 11, 31)
                onConfirm: function(d) { parent.confirmedDate = d }
            }
            TimePickerDropdownField {
                id: timeField
                x: 300; y: parent.fieldY; width: 160; height: 40
                value: new Date(2026, 4, 3, 9, 5)
                title: "Enter time"; hourLabel: "h"; minuteLabel: "m"; cancelText: "Cancel"; confirmText: "OK"
                onConfirm: function(h, m) { parent.confirmedTime = { hour: h, minute: m } }
            }
        }
    }
    Component {
        id: wheelsComponent
        Item {
            anchors.fill: parent
            property alias dialog: dialog
            property var results: []
            DateTimeScrollDialog {
                id: dialog
                title: "Set start time"
                initialDateTime: new Date(2026, 4, 3, 8, 0)
                minimumDateTime: new Date(2026, 4, 3, 10, 30)
                onFinished: result => parent.results.push(result)
            }
        }
    }
    Component {
        id: copyComponent
        Rectangle {
            width: 420; height: 260
            color: Theme.tokens.colors.background02
            property alias copyText: copyText
            property alias invitation: invitation
            Column {
                x: 16; y: 16; spacing: 16
                CopyText { id: copyText; text: "alice"; prefix: "Username: "; font.pixelSize: 14; lineHeight: 1.43 }
                InvitationLinkWidget { id: invitation; code: "k7Q2"; width: 380 }
                EditInviteLink {}
                InvitationShareButtonGroup { code: "k7Q2"; width: 380 }
            }
        }
    }

    Component {
        id: searchFieldComponent
        Rectangle {
            width: 360; height: 130
            color: Theme.tokens.colors.background02
            property alias desktop: desktopField
            property alias mobile: mobileField
            property var changes: []
            property var submits: []
            property var focusReports: []
            Column {
                x: 16; y: 12; spacing: 12; width: 328
                UiSearch {
                    id: desktopField
                    width: parent.width
                    landscape: true
                    fillColor: "red"
                    hintText: "Search"
                    onChanged: (text) => parent.parent.changes.push(text)
                    onSubmitted: (text) => parent.parent.submits.push(text)
                    onFocusChange: (f) => parent.parent.focusReports.push(f)
                }
                UiSearch { id: mobileField; width: parent.width; landscape: false; hintText: "Search" }
            }
        }
    }
    Component { id: autofocusSearch; UiSearch { width: 300; text: "kept"; autofocus: true } }

    KorvellaTestCase {
        id: testCase
        name: "FormatWidgets"
        when: windowShown

        function initTestCase() { verify(UiHost.install(root.Window.window)) }

        function test_countdown() {
            const box = createTemporaryObject(countdownComponent, root)
            const c = box.control
            compare(c.state.label, "Send Code")
            box.answer = false
            c.manualObtainCode()
            compare(c.state.label, "Send Code")
            compare(c.state.isCounting, false)
            shots.save(box, "countdown_idle.png")

            box.answer = true
            c.manualObtainCode()
            compare(c.state.label, "60s")
            shots.save(box, "countdown_counting.png")
            for (let i = 0; i < 5; ++i) c.state.tick()
            compare(c.state.label, "55s")
            // A second success during the countdown restarts the timer, not the seconds.
            c.manualObtainCode()
            compare(c.state.label, "55s")
            compare(c.state.sendCount, 2)
            verify(c.state.timerRunning())
            for (let i = 0; i < 55; ++i) c.state.tick()
            compare(c.state.label, "0s")
            c.state.tick()
            compare(c.state.label, "Resend")
            compare(c.state.isCounting, false)
            shots.save(box, "countdown_resend.png")
            // A Promise answer counts as well.
            box.answer = Promise.resolve(true)
            c.manualObtainCode()
            tryCompare(c.state, "label", "60s", 10000)
        }

        function test_countries() {
            const box = createTemporaryObject(countryComponent, root)
            const m = box.list.model
            const all = m.count
            verify(all > 200)
            shots.save(box, "country_list.png")
            for (const q of ["+86", "86"]) {
                m.query = q
                verify(m.count > 0)
                for (let i = 0; i < m.count; ++i) verify(m.country(i).dialCode.indexOf("86") >= 0, q + " " + m.country(i).dialCode)
            }
            m.query = "   "
            compare(m.count, all)
            m.query = "chn"
            compare(m.country(0).isoCode, "CN")
            m.query = "zzzz"
            compare(m.count, 0)
            verify(findChild(box.list, "noCountry").visible)
            shots.save(box, "country_list_empty.png")

            const search = findChild(box.list, "searchInput")
            search.forceActiveFocus()
            search.text = "Germ"
            tryCompare(m, "count", 1, 10000)
            const tile = findChild(box.list, "country_0")
            verify(tile)
            mouseClick(tile)
            compare(box.chosen.isoCode, "DE")
            mouseClick(findChild(box.list, "searchClear"))
            tryCompare(m, "count", all, 10000)
        }

        function test_keyboardInset() {
            FormatTest.resetPreferences(0)
            let area = createTemporaryObject(insetComponent, root)
            compare(area.implicitHeight, 250)
            area.destroy()
            FormatTest.resetPreferences(120)
            area = createTemporaryObject(insetComponent, root)
            compare(area.state.areaHeight, 150)
            area.state.reportKeyboard(true, 310)
            tryCompare(area.state, "keyboardHeight", 310, 10000)
            compare(FormatTest.storedKeyboardHeight(), 310)
            compare(area.state.areaHeight, 310)
            tryCompare(area, "implicitHeight", 310, 10000)
            // A zero height never replaces the remembered one.
            area.state.reportKeyboard(true, 0)
            wait(120)
            compare(area.state.keyboardHeight, 310)
            compare(FormatTest.storedKeyboardHeight(), 310)
            area.reserveSpace = false
            compare(area.state.areaHeight, 0)
        }

        function timePanel(field) {
            const popup = findChild(field, "timePanelPopup")
            return popup.visible && popup.contentItem.item ? popup.contentItem.item : null
        }

        function test_timeEditor() {
            const form = createTemporaryObject(fieldsComponent, root)
            mouseClick(findChild(form.time, "timeBox"))
            tryVerify(() => timePanel(form.time) !== null, 10000)
            const panel = timePanel(form.time)
            const hour = findChild(panel, "hourBox").input
            const minute = findChild(panel, "minuteBox").input
            compare(hour.text, "09")
            compare(minute.text, "05")
            waitForRendering(panel)
            shots.save(root.Window.window.contentItem, "time_panel.png")

            // Typing: a letter and a third digit are refused.
            hour.forceActiveFocus()
            hour.selectAll()
            keyClick(Qt.Key_A)
            compare(hour.text, "09")
            hour.text = ""
            keyClick(Qt.Key_2); keyClick(Qt.Key_4); keyClick(Qt.Key_7)
            compare(hour.text, "24")

            const confirm = findChild(panel, "timeConfirm")
            for (const [h, m] of [["24", "05"], ["07", "60"], ["", "05"]]) {
                hour.text = h
                minute.text = m
                mouseClick(confirm)
                compare(form.confirmedTime, null, h + ":" + m)
                verify(form.time.panelOpen)
            }
            hour.text = "7"
            minute.text = "5"
            mouseClick(confirm)
            tryVerify(() => form.confirmedTime !== null, 10000)
            compare(form.confirmedTime.hour, 7)
            compare(form.confirmedTime.minute, 5)
            tryVerify(() => !form.time.panelOpen, 10000)
        }

        function datePopup(form) { return findChild(form.date, "datePanelPopup") }

        function test_datePanel() {
            const form = createTemporaryObject(fieldsComponent, root)
            const box = findChild(form.date, "dateBox")
            compare(findChild(box, "fieldText").text, "May 3, 2026")
            mouseClick(box)
            const popup = datePopup(form)
            tryVerify(() => popup.opened, 10000)
            verify(popup.y > box.height)  // 620 px below the box: opens below
            waitForRendering(popup.contentItem)
            shots.save(root.Window.window.contentItem, "date_panel.png")
            // "OK" without a pick reports the initial date.
            mouseClick(findChild(popup.contentItem.item, "calendarOk"))
            tryVerify(() => form.confirmedDate !== null, 10000)
            compare(form.confirmedDate.getDate(), 3)
            tryVerify(() => !popup.visible, 10000)

            // A pick, then "OK".
            mouseClick(box)
            tryVerify(() => popup.opened, 10000)
            mouseClick(findChild(popup.contentItem.item, "day20"))
            mouseClick(findChild(popup.contentItem.item, "calendarOk"))
            tryVerify(() => form.confirmedDate.getDate() === 20, 10000)

            // Less than 430 px below the box: the panel opens above it.
            form.fieldY = root.height - 40 - 429
            mouseClick(box)
            tryVerify(() => popup.opened, 10000)
            verify(popup.y < 0)
            // A tap outside closes it and goes no further; the box is not reopened.
            mouseClick(root, 850, 20)
            tryVerify(() => !popup.visible, 10000)
            form.fieldY = root.height - 40 - 430
            mouseClick(box)
            tryVerify(() => popup.opened, 10000)
            verify(popup.y > 0)
            mouseClick(box)
            tryVerify(() => !popup.visible, 10000)
            wait(50)
            verify(!popup.visible)
        }

        function test_dateBeforeFirstDateReportsTheDayShown() {
            const form = createTemporaryObject(fieldsComponent, root)
            form.date.initialDate = new Date(2025, 6, 1)
            mouseClick(findChild(form.date, "dateBox"))
            const popup = datePopup(form)
            tryVerify(() => popup.opened, 10000)
            mouseClick(findChild(popup.contentItem.item, "calendarOk"))
            tryVerify(() => form.confirmedDate !== null, 10000)
            compare(form.confirmedDate.getFullYear(), 2026)
            compare(form.confirmedDate.getMonth(), 0)
            compare(form.confirmedDate.getDate(), 1)
        }

        function test_wheels() {
            const host = createTemporaryObject(wheelsComponent, root)
            host.dialog.open()
            tryVerify(() => host.dialog.opened, 10000)
            const sheet = host.dialog.contentItem.item
            const wheels = sheet.wheels
            // Started at the minimum: 10:30.
            compare(wheels.selectedValue(DateTimeWheelsModel.Hour), 10)
            compare(wheels.selectedValue(DateTimeWheelsModel.Minute), 30)
            const hourWheel = findChild(sheet, "wheel3")
            tryCompare(hourWheel, "currentIndex", 10, 10000)
            verify(wheels.isDisabled(DateTimeWheelsModel.Hour, 9))
            waitForRendering(sheet)
            shots.save(root.Window.window.contentItem, "date_time_wheels.png")
            // Scrolling onto a disabled hour comes back; the selection stays.
            wheels.select(DateTimeWheelsModel.Hour, 8)
            tryCompare(hourWheel, "currentIndex", 10, 10000)
            compare(wheels.selectedValue(DateTimeWheelsModel.Hour), 10)
            // A later day frees the hours; back on the minimum's day they are raised again.
            wheels.select(DateTimeWheelsModel.Day, 5)
            wheels.select(DateTimeWheelsModel.Hour, 7)
            compare(wheels.selectedValue(DateTimeWheelsModel.Hour), 7)
            wheels.select(DateTimeWheelsModel.Day, 2)
            tryCompare(hourWheel, "currentIndex", 10, 10000)

            mouseClick(findChild(sheet, "saveButton"))
            tryVerify(() => host.results.length === 1, 10000)
            const saved = host.results[0]
            compare(saved.getHours(), 10)
            compare(saved.getMinutes(), 30)
            compare(saved.getSeconds(), 0)
            // Any other dismissal answers null.
            host.dialog.open()
            tryVerify(() => host.dialog.opened, 10000)
            mouseClick(root, 10, 10)
            tryVerify(() => host.results.length === 2, 10000)
            compare(host.results[1], null)
        }

        function test_searchField() {
            const box = createTemporaryObject(searchFieldComponent, root)
            const field = box.desktop
            const clear = findChild(field, "searchClear")
            const input = findChild(field, "searchInput")
            // The desktop form keeps its own fill whatever the caller gives.
            compare(field.color, Theme.tokens.colors.fill03)
            verify(!clear.visible)
            mouseClick(input)
            verify(field.fieldFocus)
            compare(field.color, Theme.tokens.colors.fill04)
            keyClick("m")
            verify(clear.visible)
            keyClick("i")
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            verify(!clear.visible)
            compare(box.changes, ["m", "mi", "m", ""])
            keyClick("r")
            verify(clear.visible)
            shots.save(box, "search_field_typing_light.png")
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            shots.save(box, "search_field_typing_dark.png")
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            // Losing focus hides the control with the text left; focusing again shows it.
            box.mobile.focusField()
            verify(!clear.visible)
            compare(field.text, "r")
            field.focusField()
            verify(clear.visible)
            // Clearing reports the empty text, keeps the focus and submits nothing.
            box.changes = []
            mouseClick(clear)
            compare(field.text, "")
            compare(box.changes, [""])
            compare(box.submits, [])
            verify(field.fieldFocus)
            // Submitting reports the text and gives up the focus.
            keyClick("a")
            keyClick("b")
            keyClick(Qt.Key_Return)
            compare(box.submits, ["ab"])
            verify(!field.fieldFocus)
            verify(!clear.visible)
            verify(box.focusReports.indexOf(true) >= 0)
            compare(box.focusReports[box.focusReports.length - 1], false)
            // The mobile form: round corners, thin line, the caller's fill; works without any callback.
            const mobile = box.mobile
            compare(mobile.radius, mobile.height / 2)
            compare(mobile.border.width, 0.5)
            mobile.fillColor = "red"
            compare(mobile.color, Qt.color("red"))
            mobile.focusField()
            keyClick("x")
            mouseClick(findChild(mobile, "searchClear"))
            compare(mobile.text, "")
            keyClick("y")
            keyClick(Qt.Key_Return)
            verify(!mobile.fieldFocus)
            shots.save(box, "search_field_states_light.png")
        }

        function test_searchFieldAutofocusWithText() {
            const f = createTemporaryObject(autofocusSearch, root)
            verify(f.fieldFocus)
            verify(findChild(f, "searchClear").visible)
        }

        function test_zz_copyTexts() {
            const box = createTemporaryObject(copyComponent, root)
            waitForRendering(box)
            shots.save(box, "copy_and_invitation.png")
            // The glyph is one line high: 14 px x 1.43.
            fuzzyCompare(findChild(box.copyText, "copyGlyph").size, 20, 0.1)
            FormatTest.setClipboard("")
            mouseClick(box.copyText)
            compare(FormatTest.clipboard(), "alice")
            tryVerify(() => Toast.current !== null && Toast.current.text === "Copied", 10000)

            FormatTest.setClipboard("")
            mouseClick(findChild(box.invitation, "invitationLinkText"))
            compare(FormatTest.clipboard(), "")
            mouseClick(findChild(box.invitation, "invitationCopy"))
            verify(FormatTest.clipboard().endsWith("/k7Q2"))
            // Sharing copies the link on the desktop.
            FormatTest.setClipboard("")
            mouseClick(findChild(box, "shareLink"))
            verify(FormatTest.clipboard().endsWith("/k7Q2"))
            tryVerify(() => Toast.current !== null && Toast.current.text === "Link copied", 10000)
        }
    }
}

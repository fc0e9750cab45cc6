import QtQuick
import QtTest
import Korvella.Testing
import Korvella.RouterTest
import Korvella.Router

Item {
    id: root
    width: 800
    height: 600

    RouterView {
        id: view
        anchors.fill: parent
        host: RouterTestHost
    }

    // Laid on the home page: it counts what reaches the page under a dialog.
    Component {
        id: probeComponent
        MouseArea {
            objectName: "probe"
            anchors.fill: parent
            z: 100
            acceptedButtons: Qt.AllButtons
            property int presses: 0
            property int wheels: 0
            property alias hovered: hover.hovered
            onPressed: presses++
            onWheel: wheels++
            HoverHandler { id: hover }
            TextInput { id: field; objectName: "probeField"; width: 200; height: 30; focus: true }
            property alias field: field
        }
    }

    // A row on the home page and one in a dialog's card, each counting its taps.
    Component {
        id: tapRowComponent
        Item {
            width: 200
            height: 56
            property int taps: 0
            TapHandler { onTapped: parent.taps++ }
        }
    }

    KorvellaTestCase {
        name: "RouterView"
        when: windowShown

        function init() { RouterTestHost.go("/") }

        function topPage() {
            var model = RouterTestHost.pages
            var best = null
            for (var i = 0; i < view.children.length; ++i) {
                var c = view.children[i]
                if (c.objectName && c.objectName.indexOf("page_") === 0 && (best === null || c.z > best.z)) best = c
            }
            return best
        }

        function shoot(item, name) {
            var done = false
            item.grabToImage(function(result) {
                result.saveToFile(RouterTestControl.screenshotDir + "/" + name + ".png")
                done = true
            })
            tryVerify(function() { return done }, 10000)
        }

        function test_placeholderNamesTheRouteAndItsParameters() {
            RouterTestHost.push("/thing/a%20b?mode=x+y")
            tryVerify(function() { return findChild(topPage(), "placeholderRoute") !== null }, 10000)
            var page = topPage()
            verify(findChild(page, "placeholderRoute").text.indexOf("ThingRoute") >= 0)
            verify(findChild(page, "placeholderRoute").text.indexOf("/thing/:id") >= 0)
            var params = findChild(page, "placeholderParameters").text
            verify(params.indexOf("id: a b") >= 0, params)
            verify(params.indexOf("mode: x y") >= 0, params)
            tryCompare(page, "x", 0, 10000)
            shoot(root, "standard_placeholder")
            mouseClick(findChild(page, "placeholderBack"))
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
        }

        // A page enters as its kind says: a full page slides in from the right, a full-screen dialog rises from
        // the bottom, a fading page comes in by its opacity, a pane of the shell switches at once.
        function test_aPageEntersAsItsKindSays_data() {
            return [{ tag: "standard", location: "/thing/1", property: "x", from: root.width, to: 0 },
                    { tag: "full-screen dialog", location: "/rise", property: "y", from: root.height, to: 0 },
                    { tag: "fade", location: "/fade", property: "opacity", from: 0, to: 1 },
                    { tag: "pane", location: "/pane/1", property: "x", from: 0, to: 0 }]
        }
        function test_aPageEntersAsItsKindSays(data) {
            RouterTestHost.push(data.location)
            const page = topPage()
            compare(page.location, data.location)
            if (data.from === data.to) compare(page[data.property], data.to)
            else verify(Math.abs(page[data.property] - data.to) > Math.abs(data.from - data.to) / 2,
                        data.property + " " + page[data.property])
            tryCompare(page, data.property, data.to, 10000)
        }

        // replace keeps the page but may change how it is shown: the same page turns into a dialog and back.
        function test_aReplacedRouteOfAnotherKindReframesThePage() {
            RouterTestHost.push("/thing/1")
            tryVerify(function() { return findChild(topPage(), "placeholderRoute") !== null }, 10000)
            const slot = topPage()
            RouterTestHost.replace("/plain-dialog")
            tryVerify(function() { return findChild(slot, "dialogPage") !== null }, 10000)
            compare(topPage(), slot)
            const inDialog = findChild(findChild(slot, "dialogPage"), "placeholderRoute")
            verify(inDialog.text.indexOf("PlainDialogRoute") >= 0, inDialog.text)
            RouterTestHost.replace("/thing/2")
            tryVerify(function() { return findChild(slot, "dialogPage") === null }, 10000)
            compare(topPage(), slot)
            verify(findChild(slot, "placeholderRoute").text.indexOf("ThingRoute") >= 0)
            verify(findChild(slot, "placeholderParameters").text.indexOf("id: 2") >= 0)
        }

        function test_unknownLocationShowsTheErrorPage() {
            RouterTestHost.go("/nowhere/at/all")
            tryVerify(function() { return findChild(topPage(), "errorPage") !== null }, 10000)
            compare(findChild(topPage(), "errorTitle").text, "This page does not exist")
            compare(findChild(topPage(), "errorText").text, "Details: /nowhere/at/all")
            shoot(root, "error_page")
            mouseClick(findChild(topPage(), "errorBack"))
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
        }

        function test_anUnreadableLocationNamesWhyOnTheErrorPage() {
            RouterTestHost.push("/strict?flag=True")
            tryVerify(function() { return findChild(topPage(), "errorPage") !== null }, 10000)
            compare(findChild(topPage(), "errorTitle").text, "This page cannot be opened")
            compare(findChild(topPage(), "errorText").text, "Details: Cannot convert \"True\" into a bool.")
            verify(findChild(topPage(), "errorExplanation").text.length > 0)
            compare(findChild(topPage(), "errorBack").label, "Back")
            tryCompare(topPage(), "x", 0, 10000)
            shoot(root, "error_page_unreadable")
            mouseClick(findChild(topPage(), "errorBack"))
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
        }

        function test_paneInsideTheShellFrame() {
            RouterTestHost.go("/pane/7")
            tryVerify(function() { var f = findChild(topPage(), "shellFrame"); return f !== null && f.visible }, 10000)
            shoot(root, "no_transition_pane")
        }

        // A pane of a shown shell is the shell's to draw: its slot makes no screen of its own, unless the shell
        // screen fails to load, when the pane shows in the plain frame.
        function test_aPaneOfAShownShellMakesNoScreenOfItsOwn() {
            RouterTestControl.useShellScreen(true)
            try {
                RouterTestHost.go("/pane/7")
                tryVerify(function() { return view.shellShown }, 10000)
                const pane = topPage()
                wait(50)
                compare(findChild(pane, "placeholderRoute"), null)
                verify(!pane.visible)
                RouterTestControl.useMissingShellScreen()
                ignoreWarning(new RegExp("MissingShellScreen"))
                RouterTestHost.go("/pane/8")
                tryVerify(function() { return findChild(topPage(), "placeholderRoute") !== null }, 10000)
                verify(!view.shellShown && topPage().visible)
            } finally {
                RouterTestControl.useShellScreen(false)
            }
        }

        // The shell screen lies under the whole stack: a press on a full page that no control of the page takes
        // must not reach a pane beneath (a card there opened its post over the page).
        function test_aFullPageKeepsItsTapsFromTheShellScreen_data() {
            return [{ tag: "standard", location: "/thing/1" }, { tag: "swipeable", location: "/swipe/1" },
                    { tag: "fade", location: "/fade" }, { tag: "a list's card", location: "/list" }]
        }
        function test_aFullPageKeepsItsTapsFromTheShellScreen(data) {
            RouterTestControl.useShellScreen(true)
            try {
                RouterTestHost.go("/")
                tryVerify(function() { return view.shellShown && !view.shellCovered }, 10000)
                const shell = findChild(view, "testShellScreen")
                verify(shell !== null)
                mouseClick(root, 60, 540)
                tryCompare(shell, "taps", 1, 10000)
                RouterTestHost.push(data.location)
                tryVerify(function() { const p = topPage(); return p.x === 0 && p.y === 0 && p.opacity === 1 }, 10000)
                mouseClick(root, 60, 540)
                wait(100)
                compare(shell.taps, 1)
                // The page's own card, where it has one, takes the tap.
                const list = findChild(topPage(), "testListScreen")
                if (list) tryCompare(list, "taps", 1, 10000)
                // The page closed: the shell takes the very next tap.
                verify(view.host.popPage(topPage().pageKey))
                mouseClick(root, 60, 540)
                compare(shell.taps, 2)
                RouterTestHost.push(data.location)
                tryVerify(function() { return view.shellCovered }, 10000)
                // A pane of the shell over the page, then a new stack without it: the shell takes taps again.
                RouterTestHost.push("/pane/1")
                tryVerify(function() { return !view.shellCovered }, 10000)
                mouseClick(root, 60, 540)
                tryCompare(shell, "taps", 3, 10000)
                RouterTestHost.push(data.location)
                tryVerify(function() { return view.shellCovered }, 10000)
                RouterTestHost.go("/")
                tryVerify(function() { return !view.shellCovered }, 10000)
                mouseClick(root, 60, 540)
                tryCompare(findChild(view, "testShellScreen"), "taps", 4, 10000)
            } finally {
                RouterTestControl.useShellScreen(false)
            }
        }

        function test_dialogHidesWhenCoveredAndItsBarrierIsInert() {
            RouterTestHost.push("/cover-dialog")
            tryVerify(function() { return findChild(topPage(), "dialogPage") !== null }, 10000)
            var dialogSlot = topPage()
            var dialog = findChild(dialogSlot, "dialogPage")
            shoot(root, "dialog_page")
            // The page below still shows through the barrier.
            verify(findChild(view, "placeholderPage").visible)
            mouseClick(findChild(dialog, "dialogBarrier"), 5, 5)
            compare(RouterTestHost.currentLocation, "/cover-dialog")
            RouterTestHost.push("/plain-dialog")
            tryCompare(dialog, "opacity", 0, 10000)
            var plain = findChild(topPage(), "dialogPage")
            compare(plain.opacity, 1)
            mouseClick(findChild(plain, "dialogBarrier"), 5, 5)  // this one closes
            tryCompare(RouterTestHost, "currentLocation", "/cover-dialog", 10000)
            tryCompare(dialog, "opacity", 1, 10000)
        }

        function homeProbe() {
            tryVerify(function() { return topPage() !== null && topPage().objectName.indexOf("page_") === 0 }, 10000)
            var probe = probeComponent.createObject(topPage())
            probe.field.forceActiveFocus()
            mouseMove(root, 5, 5)
            tryVerify(function() { return probe.hovered }, 10000)
            return probe
        }

        function test_theBarrierTakesEveryPointerEventOutsideTheCard() {
            var probe = homeProbe()
            RouterTestHost.push("/cover-dialog")
            tryVerify(function() { return findChild(topPage(), "dialogPage") !== null }, 10000)
            var barrier = findChild(topPage(), "dialogBarrier")
            mouseMove(root, 8, 8)
            tryVerify(function() { return !probe.hovered }, 10000)
            mouseClick(barrier, 5, 5, Qt.RightButton)
            mouseClick(barrier, 5, 5, Qt.MiddleButton)
            mouseWheel(barrier, 5, 5, 0, -120)
            compare(probe.presses, 0)
            compare(probe.wheels, 0)
            compare(RouterTestHost.currentLocation, "/cover-dialog")
            // Only a left tap closes, and only a dismissible dialog.
            RouterTestHost.push("/plain-dialog")
            tryVerify(function() { return findChild(topPage(), "dialogPage") !== null }, 10000)
            mouseClick(findChild(topPage(), "dialogBarrier"), 5, 5, Qt.RightButton)
            compare(RouterTestHost.currentLocation, "/plain-dialog")
            mouseClick(findChild(topPage(), "dialogBarrier"), 5, 5)
            tryCompare(RouterTestHost, "currentLocation", "/cover-dialog", 10000)
            compare(probe.presses, 0)
            probe.destroy()
        }

        // A tap handler in the card takes only a passive grab; the press must still stop at the card, or a row
        // under the dialog would take the same tap.
        function test_aTapOnARowInTheCardStaysInTheDialog() {
            tryVerify(function() { return topPage() !== null && topPage().objectName.indexOf("page_") === 0 }, 10000)
            var below = tapRowComponent.createObject(topPage(), { width: root.width, height: root.height })
            RouterTestHost.push("/cover-dialog")
            tryVerify(function() { return findChild(topPage(), "dialogCard") !== null }, 10000)
            var card = findChild(topPage(), "dialogCard")
            var row = tapRowComponent.createObject(card)
            mouseClick(row)
            // Taps are delivered within the click itself.
            compare(row.taps, 1)
            compare(below.taps, 0)
            compare(RouterTestHost.currentLocation, "/cover-dialog")
            below.destroy()
        }

        function test_escapeClosesTheTopDismissibleDialogAndGivesTheKeyboardBack() {
            var probe = homeProbe()
            verify(probe.field.activeFocus)
            RouterTestHost.push("/plain-dialog")
            tryVerify(function() { return findChild(topPage(), "dialogPage") !== null }, 10000)
            var first = findChild(topPage(), "dialogPage")
            verify(first.activeFocus)
            keyClick(Qt.Key_A)  // typing does not reach the page under the dialog
            compare(probe.field.text, "")
            RouterTestHost.push("/cover-dialog")
            tryVerify(function() { return findChild(topPage(), "dialogPage") !== first }, 10000)
            verify(findChild(topPage(), "dialogPage").activeFocus)
            keyClick(Qt.Key_Escape)  // this one cannot be dismissed
            compare(RouterTestHost.currentLocation, "/cover-dialog")
            RouterTestHost.pop()
            tryCompare(RouterTestHost, "currentLocation", "/plain-dialog", 10000)
            tryVerify(function() { return first.activeFocus }, 10000)
            keyClick(Qt.Key_Escape)
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
            tryVerify(function() { return probe.field.activeFocus }, 10000)
            keyClick(Qt.Key_B)
            compare(probe.field.text, "b")
            probe.destroy()
        }

        // A full page opened from a dialog takes the keyboard; once it is closed the dialog holds it again, so
        // Escape still closes the dialog.
        function test_aDialogUncoveredByAPageHoldsTheKeyboardAgain_data() {
            return [{ tag: "dialog", location: "/plain-dialog", page: "dialogPage" },
                    { tag: "sheet", location: "/form-sheet", page: "sheetPage" }]
        }
        function test_aDialogUncoveredByAPageHoldsTheKeyboardAgain(data) {
            var probe = homeProbe()
            RouterTestHost.push(data.location)
            tryVerify(function() { return findChild(topPage(), data.page) !== null }, 10000)
            var modal = findChild(topPage(), data.page)
            verify(modal.activeFocus)
            RouterTestHost.push("/thing/1")
            tryVerify(function() { return findChild(topPage(), "placeholderRoute") !== null }, 10000)
            var field = probeComponent.createObject(topPage()).field
            field.forceActiveFocus()
            verify(!modal.activeFocus)
            RouterTestHost.pop()
            tryCompare(RouterTestHost, "currentLocation", data.location, 10000)
            tryVerify(function() { return modal.activeFocus }, 10000)
            keyClick(Qt.Key_Escape)
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
            tryVerify(function() { return probe.field.activeFocus }, 10000)
            probe.destroy()
        }

        function test_modalSheetPageOverTheBarrier() {
            RouterTestHost.push("/sheet")
            tryVerify(function() { return findChild(topPage(), "commonModalSheetPage") !== null }, 10000)
            var sheet = findChild(topPage(), "commonModalSheetPage")
            compare(findChild(sheet, "sheetViewport").y, 44)
            tryCompare(sheet, "rising", false, 10000)
            // The page below shows through the barrier.
            verify(findChild(view, "placeholderPage").visible)
            shoot(root, "modal_sheet_page")
            mouseClick(findChild(sheet, "sheetBarrier"), 5, 5)
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
        }

        // Both sheet forms: the barrier takes every pointer event, the open sheet holds the keyboard, Escape
        // closes a dismissible one and the keyboard goes back.
        function test_sheetsTakeThePointerAndTheKeyboard_data() {
            return [{ tag: "scaffold", location: "/sheet", page: "commonModalSheetPage" },
                    { tag: "form", location: "/form-sheet", page: "sheetPage" }]
        }
        function test_sheetsTakeThePointerAndTheKeyboard(data) {
            var probe = homeProbe()
            RouterTestHost.push(data.location)
            tryVerify(function() { return findChild(topPage(), data.page) !== null }, 10000)
            var sheet = findChild(topPage(), data.page)
            var barrier = findChild(sheet, "sheetBarrier")
            mouseMove(root, 8, 8)
            tryVerify(function() { return !probe.hovered }, 10000)
            mouseMove(root, 400, 560)  // over the sheet itself
            wait(50)
            verify(!probe.hovered)
            mouseClick(barrier, 5, 5, Qt.RightButton)
            mouseClick(barrier, 5, 5, Qt.MiddleButton)
            mouseWheel(barrier, 5, 5, 0, -120)
            mouseClick(root, 400, 560, Qt.RightButton)
            compare(probe.presses, 0)
            compare(probe.wheels, 0)
            compare(RouterTestHost.currentLocation, data.location)
            verify(sheet.activeFocus)
            keyClick(Qt.Key_A)
            compare(probe.field.text, "")
            keyClick(Qt.Key_Escape)
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
            tryVerify(function() { return probe.field.activeFocus }, 10000)
            keyClick(Qt.Key_B)
            compare(probe.field.text, "b")
            probe.destroy()
        }

        function test_escapeLeavesASheetThatCannotBeDismissed() {
            var probe = homeProbe()
            RouterTestHost.push("/fixed-sheet")
            tryVerify(function() { return findChild(topPage(), "sheetPage") !== null }, 10000)
            var sheet = findChild(topPage(), "sheetPage")
            verify(sheet.activeFocus)
            keyClick(Qt.Key_Escape)
            mouseClick(findChild(sheet, "sheetBarrier"), 5, 5)
            compare(RouterTestHost.currentLocation, "/fixed-sheet")
            RouterTestHost.pop()
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
            tryVerify(function() { return probe.field.activeFocus }, 10000)
            probe.destroy()
        }

        function test_homeChannelViewsByType() {
            compare(HomeChannelViews.choose("7", 6).view, "LandscapeQuestionHomePage")  // forum
            compare(HomeChannelViews.choose("7", 6).key, "7")
            compare(HomeChannelViews.choose("7", 0).view, "HomeChatWebWindow")  // text
            compare(HomeChannelViews.choose("7", -1).view, "HomeChatWebWindow")  // not in the map
            compare(HomeChannelViews.choose("", 5).view, "HomeChatWebWindow")
            compare(HomeChannelViews.choose("7", 1).view, "DesktopChannelVideoRoomPage")  // voice
            verify(String(HomeChannelViews.choose("7", 1).screen).endsWith("/DesktopChannelVideoRoomPage.qml"))
            verify(String(HomeChannelViews.choose("7", 6).screen).endsWith("/LandscapeQuestionHomePage.qml"))  // forum
        }

        function test_swipeablePageClosesByAMouseDrag() {
            RouterTestHost.push("/swipe/1")
            tryVerify(function() { return findChild(topPage(), "swipeablePage") !== null }, 10000)
            var page = findChild(topPage(), "swipeablePage")
            tryCompare(page, "value", 1, 10000)
            verify(findChild(page, "placeholderPage").visible)
            // Half-way out the page below shows beside it.
            page.value = 0.5
            shoot(root, "swipeable_page")
            page.value = 1
            // From the middle of the page, not from its edge.
            mouseDrag(page, 300, 300, 400, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
        }

        function test_swipeablePageReturnsWhenDraggedLittle() {
            RouterTestHost.push("/swipe/2")
            tryVerify(function() { return findChild(topPage(), "swipeablePage") !== null }, 10000)
            var page = findChild(topPage(), "swipeablePage")
            tryCompare(page, "value", 1, 10000)
            // Slow steps (the events' own times 100 ms apart): the release carries little velocity.
            // The press comes well after the last test's release, as a person's would.
            mouseMove(page, 300, 300, 100)
            mousePress(page, 300, 300, Qt.LeftButton, Qt.NoModifier, 100)
            for (var x = 310; x <= 400; x += 10) mouseMove(page, x, 300, 100, Qt.LeftButton)
            mouseRelease(page, 400, 300, Qt.LeftButton, Qt.NoModifier, 100)
            tryCompare(page, "value", 1, 10000)
            compare(RouterTestHost.currentLocation, "/swipe/2")
            compare(page.lastSettleMs, 350)
        }

        // The page's own say: with the switch off, or from inside the excluded strip, a drag leaves the page
        // where it is; the same drag below the strip closes it.
        function test_swipeablePageKeepsDragsItsPageTakes() {
            RouterTestHost.push("/swipe/4")
            tryVerify(function() { return findChild(topPage(), "swipeablePage") !== null }, 10000)
            var page = findChild(topPage(), "swipeablePage")
            tryCompare(page, "value", 1, 10000)
            page.backSwipeEnabled = false
            mouseDrag(page, 300, 300, 400, 0, Qt.LeftButton, Qt.NoModifier, 20)
            wait(100)
            compare(page.value, 1)
            compare(RouterTestHost.currentLocation, "/swipe/4")
            page.backSwipeEnabled = true
            var top = page.mapToItem(null, 0, 100)
            page.excludedRect = Qt.rect(0, top.y, page.width, 60)
            mouseDrag(page, 300, 120, 400, 0, Qt.LeftButton, Qt.NoModifier, 20)
            wait(100)
            compare(page.value, 1)
            compare(RouterTestHost.currentLocation, "/swipe/4")
            mouseDrag(page, 300, 300, 400, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(RouterTestHost, "currentLocation", "/", 10000)
        }

        function test_firstSwipeablePageIgnoresDrags() {
            RouterTestHost.go("/swipe/3")
            tryVerify(function() { return findChild(topPage(), "swipeablePage") !== null }, 10000)
            var page = findChild(topPage(), "swipeablePage")
            compare(page.first, true)
            mouseDrag(page, 100, 300, 600, 0, Qt.LeftButton, Qt.NoModifier, 20)
            wait(100)
            compare(page.value, 1)
            compare(RouterTestHost.currentLocation, "/swipe/3")
        }

        // A swipe page closed while it slides in leaves no page shifted beside it: the one later at that place
        // stands at the edge and hides once covered.
        function test_aSwipePageClosedWhileSlidingInShiftsNothingLater() {
            RouterTestHost.push("/thing/1")
            RouterTestHost.push("/swipe/4")
            var swipe = null
            tryVerify(function() { swipe = findChild(topPage(), "swipeablePage"); return swipe !== null }, 10000)
            swipe.value = 0.5
            compare(view.revealIndex, 1)
            RouterTestHost.pop()
            RouterTestHost.pop()
            tryVerify(function() { return findChild(view, "swipeablePage") === null }, 10000)
            compare(view.revealIndex, -1)
            RouterTestHost.push("/thing/2")
            RouterTestHost.push("/thing/3")
            tryCompare(RouterTestHost, "currentLocation", "/thing/3", 10000)
            const below = pageAt(1)
            tryCompare(below, "visible", false, 10000)
            tryVerify(function() { return below.mapToItem(root, 0, 0).x === 0 }, 10000, "slid in to the edge, not beyond")
        }

        // The Repeater gives a removed page the index -1, the view's value for no reveal: a page on its way out is
        // drawn where it was, not shifted as the page below a swipe.
        function test_aRemovedPageIsNotShiftedOnItsWayOut() {
            RouterTestHost.push("/thing/1")
            tryCompare(RouterTestHost, "currentLocation", "/thing/1", 10000)
            const old = topPage()
            tryCompare(old, "x", 0, 10000)
            RouterTestHost.go("/thing/2")
            compare(view.revealIndex, -1)
            verify(!old.revealed)
            compare(old.transform.length, 0)
            compare(old.mapToItem(root, 0, 0).x, 0)
        }

        function pageAt(z) {
            for (var i = 0; i < view.children.length; ++i) {
                var c = view.children[i]
                if (c.objectName && c.objectName.indexOf("page_") === 0 && c.z === z) return c
            }
            return null
        }

        function test_aFadingPageFadesOutWhenClosed() {
            RouterTestHost.push("/fade")
            tryVerify(function() { return findChild(topPage(), "placeholderPage") !== null }, 10000)
            var page = topPage()
            tryCompare(page, "opacity", 1, 10000)
            verify(RouterTestHost.pop())
            // Closed at once, yet drawn on top while it fades, over the page below that shows already.
            compare(RouterTestHost.currentLocation, "/")
            compare(RouterTestHost.pages.rowCount(), 2)
            verify(page.leaving)
            verify(!page.enabled)
            verify(pageAt(0).visible)
            tryVerify(function() { return page.opacity < 1 }, 10000)
            tryVerify(function() { return RouterTestHost.pages.rowCount() === 1 }, 10000)
        }

        function test_aNewPageEndsTheFadeAtOnce() {
            RouterTestHost.push("/fade")
            tryVerify(function() { return findChild(topPage(), "placeholderPage") !== null }, 10000)
            verify(RouterTestHost.pop())
            RouterTestHost.push("/thing/1")
            compare(RouterTestHost.pages.rowCount(), 2)
            compare(topPage().location, "/thing/1")
        }
    }
}

import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.RoutePagesTest

Item {
    id: root
    width: 1100
    height: 800

    RouterView {
        id: view
        anchors.fill: parent
        host: RoutePagesTest.routerHost
    }

    KorvellaTestCase {
        name: "RoutePages"
        when: windowShown

        readonly property var host: RoutePagesTest.routerHost

        function init() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            host.go("/friend")
        }

        function topPage() {
            var best = null
            for (var i = 0; i < view.children.length; ++i) {
                var c = view.children[i]
                if (c.objectName && c.objectName.indexOf("page_") === 0 && (best === null || c.z > best.z)) best = c
            }
            return best
        }

        function shoot(name) {
            var done = false
            root.grabToImage(function(result) { done = result.saveToFile(RoutePagesTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }

        function openOnTop(location, objectName) {
            host.push(location)
            tryCompare(host, "currentLocation", location, 10000)
            tryVerify(function() { return findChild(topPage(), objectName) !== null }, 10000, location)
            return topPage()
        }

        function test_everyLocationOpensAPage() {
            var samples = RoutePagesTest.samples()
            verify(samples.length > 100, samples.length)
            for (var i = 0; i < samples.length; ++i) {
                var s = samples[i]
                host.go(s.location)
                // Routes that carry a record show the error page; every other one its placeholder.
                var expected = s.needsExtra ? "errorPage"
                             : s.name === "LogoutAlertDialogRoute" && s.built ? "logoutAlertDialog" : "placeholderPage"
                if (s.name === "HomeRoute") continue  // "/" redirects on the desktop
                tryVerify(function() { return findChild(topPage(), expected) !== null }, 10000, s.location)
                if (expected === "placeholderPage")
                    verify(findChild(topPage(), "placeholderRoute").text.indexOf(s.name) >= 0, s.location)
            }
        }

        function test_logoutAlertPerReason() {
            RoutePagesTest.useBuiltScreen("LogoutAlertDialog")
            RoutePagesTest.setBannedAccount("", -1000)
            var page = openOnTop("/dialog/loggedout?reason=device-deleted", "logoutAlertDialog")
            var dialog = findChild(page, "logoutAlertDialog")
            tryVerify(function() { return findChild(dialog, "logoutAlertTitleText") !== null }, 10000)
            compare(findChild(dialog, "logoutAlertTitleText").text, "Logout Alert")
            verify(findChild(dialog, "logoutAlertWarning").visible)
            compare(findChild(dialog, "dialogSubtitleText").text, "The current login has expired, please log in again")
            compare(findChild(dialog, "dialogOkButton").label, "I Got It")
            verify(!findChild(dialog, "dialogCancelButton").visible)
            shoot("route_logout_alert_expired")
            // The barrier is inert.
            mouseClick(findChild(page, "dialogBarrier"), 10, 10)
            wait(50)
            compare(host.currentLocation, "/dialog/loggedout?reason=device-deleted")
            mouseClick(findChild(dialog, "dialogOkButton"))
            tryCompare(host, "currentLocation", "/friend", 10000)

            // A permanent ban: no title, the message without a date, "Appeal" and "OK" side by side.
            page = openOnTop("/dialog/loggedout?reason=banned", "logoutAlertDialog")
            dialog = findChild(page, "logoutAlertDialog")
            tryVerify(function() { return findChild(dialog, "logoutAlertTitleText") !== null }, 10000)
            verify(!findChild(dialog, "logoutAlertTitleText").visible)
            verify(findChild(dialog, "dialogSubtitleText").text.indexOf("suspended due to violations") > 0)
            compare(findChild(dialog, "dialogOkButton").label, "Appeal")
            compare(findChild(dialog, "dialogCancelButton").label, "OK")
            var ok = findChild(dialog, "dialogOkButton"), cancel = findChild(dialog, "dialogCancelButton")
            compare(ok.mapToItem(root, 0, 0).y, cancel.mapToItem(root, 0, 0).y)
            shoot("route_logout_alert_banned")
            mouseClick(cancel)
            tryCompare(host, "currentLocation", "/friend", 10000)

            // A ban with an end: the date in the message; "Appeal" leads to the desktop's feedback card for that account.
            RoutePagesTest.setBannedAccount("u1", 1767225600000)
            page = openOnTop("/dialog/loggedout?reason=banned", "logoutAlertDialog")
            dialog = findChild(page, "logoutAlertDialog")
            tryVerify(function() { return findChild(dialog, "dialogSubtitleText") !== null }, 10000)
            verify(findChild(dialog, "dialogSubtitleText").text.indexOf("2026") > 0,
                   findChild(dialog, "dialogSubtitleText").text)
            mouseClick(findChild(dialog, "dialogOkButton"))
            tryCompare(host, "currentLocation", "/feedback/dialog?feedback-source=account-banned&target-id=u1&user-id=u1",
                       10000)
            RoutePagesTest.setBannedAccount("", -1000)
        }

        function test_activityDetailFrame() {
            var page = openOnTop("/activity_detail/1/2", "routeDialogFrame")
            var frame = findChild(page, "routeDialogFrame")
            compare(frame.width, 600)
            compare(frame.height, 700)
            compare(findChild(page, "dialogCard").radius, 12)
            verify(findChild(frame, "dialogCloseButton").visible)
            verify(findChild(frame, "routeDialogFrameContent") !== null, "the screen sits in the frame")
            compare(findChild(frame, "dialogTitleText").text, "Activity Details")
            shoot("route_activity_detail_frame")
            // The close button closes the route; the page below stays.
            mouseClick(findChild(frame, "dialogCloseButton"))
            tryCompare(host, "currentLocation", "/friend", 10000)
        }

        function test_framesByRow() {
            var rows = [
                // location, width, height, dismissible, close button
                ["/group-chat-call?channel-id=1", 480, 660, true, true],
                ["/activity_members?channel-id=1&activity-id=2", 420, 700, false, true],
                ["/activity_set_featured?channel-id=1", 820, 700, false, false],
                ["/question_detail_landscape?question-id=3", 820, 660, true, false],
            ]
            for (var i = 0; i < rows.length; ++i) {
                var r = rows[i]
                host.go("/friend")
                var page = openOnTop(r[0], "routeDialogFrame")
                var frame = findChild(page, "routeDialogFrame")
                compare(frame.width, r[1], r[0])
                compare(frame.height, r[2], r[0])
                compare(findChild(frame, "dialogCloseButton").visible, r[4], r[0])
                compare(findChild(page, "dialogPage").barrierDismissible, r[3], r[0])
                // A tap outside the card closes only the dismissible ones.
                mouseClick(findChild(page, "dialogBarrier"), 10, 10)
                if (r[3]) tryCompare(host, "currentLocation", "/friend", 10000)
                else { wait(50); compare(host.currentLocation, r[0]) }
            }
            host.go("/friend")
            var call = openOnTop("/group-chat-call?channel-id=1", "routeDialogFrame")
            shoot("route_group_call_frame")
        }

        function test_qrPagesStayLightUnderTheDarkTheme() {
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryCompare(ThemeSwitcher, "switching", false, 10000)
            var plain = openOnTop("/friend-contact-invite", "placeholderPage")
            compare(findChild(plain, "placeholderPage").color, ThemeSwitcher.darkTheme.colors.background02)
            host.go("/friend")
            var qr = openOnTop("/qr-code/myself", "placeholderPage")
            compare(findChild(qr, "placeholderPage").color, ThemeSwitcher.lightTheme.colors.background02)
            tryCompare(qr, "x", 0, 10000)  // slid in
            shoot("route_qr_code_light_under_dark")
            host.go("/friend")
            var invite = openOnTop("/qr-code/invite/abc", "placeholderPage")
            compare(findChild(invite, "placeholderPage").color, ThemeSwitcher.lightTheme.colors.background02)
        }

        function test_miniProgramCompactSheet() {
            var location = "/mp/" + encodeURIComponent("https://mp.example/app?mode=compact") + "?title=T"
            var page = openOnTop(location, "sheetPage")
            var sheet = findChild(page, "sheetPage")
            compare(sheet.form, "compact")
            var surface = findChild(sheet, "sheetSurface")
            compare(surface.height, Math.round(root.height * 0.6))
            verify(findChild(surface, "placeholderRoute").text.indexOf("MiniProgramWebviewPageRoute") >= 0)
            wait(400)  // the sheet has risen
            shoot("route_mini_program_compact")
            // Dragging the sheet down leaves it open; a tap on the barrier closes it.
            mouseDrag(surface, surface.width / 2, 40, 0, surface.height * 0.8)
            wait(100)
            compare(host.currentLocation, location)
            mouseClick(findChild(sheet, "sheetBarrier"), 20, 20)
            tryCompare(host, "currentLocation", "/friend", 10000)

            host.go("/friend")
            var full = openOnTop("/mp/" + encodeURIComponent("https://mp.example/app?mode=fullsize"), "sheetPage")
            compare(findChild(full, "sheetPage").form, "fullsize")
            compare(findChild(full, "sheetSurface").height, root.height)
            host.go("/friend")
            var plain = openOnTop("/mp/" + encodeURIComponent("https://mp.example/app"), "placeholderPage")
            verify(findChild(plain, "sheetPage") === null)
            compare(plain.fullscreenDialog, true)
        }

        function test_webPagesShowTitleAndAddress() {
            var page = openOnTop("/user-agreement-page", "placeholderPage")
            var params = findChild(page, "placeholderParameters").text
            verify(params.indexOf("title: User Agreement") >= 0, params)
            verify(params.indexOf("/docs/agreement") >= 0, params)
        }

        function test_welcomeWalletFadesInUnderTheLightTheme() {
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryCompare(ThemeSwitcher, "switching", false, 10000)
            host.push("/welcome-wallet-page")
            tryCompare(host, "currentLocation", "/welcome-wallet-page", 10000)
            var page = topPage()
            compare(page.kind, "fade")
            // It fades instead of sliding: no offset, the opacity rises to full.
            compare(page.x, 0)
            verify(page.opacity < 1, page.opacity)
            tryCompare(page, "opacity", 1, 10000)
            tryVerify(function() { return findChild(page, "placeholderPage") !== null }, 10000)
            compare(findChild(page, "placeholderPage").color, ThemeSwitcher.lightTheme.colors.background02)
            shoot("route_welcome_wallet_light_under_dark")
        }

        function test_keyViewFromALocationShowsOnlyWhatItNames() {
            var location = "/wallet-view-mnemonic-private-key-page?open-wallet-tag-enum=mnemonic-tag&wallet-id=w1"
            var page = openOnTop(location, "placeholderPage")
            var params = findChild(page, "placeholderParameters").text
            verify(params.indexOf("w1") >= 0, params)
            verify(params.indexOf("mnemonic-tag") >= 0 || params.indexOf("mnemonicTag") >= 0, params)
            shoot("route_key_view_placeholder")
        }

        function test_channelNotificationsOpenFramedOnTheDesktop() {
            var page = openOnTop("/notification/channel/5", "routeDialogFrame")
            verify(findChild(page, "placeholderRoute").text.indexOf("ChannelNotificationSettingsRoute") >= 0)
            shoot("route_channel_notification_frame")
        }
    }
}

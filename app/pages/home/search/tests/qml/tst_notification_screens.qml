import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Shell
import Korvella.HomeTest
import Korvella.Notification

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }
    // A phone-sized stage over the window for the mobile-browser forms.
    Item {
        id: phone
        width: 390
        height: 800
        z: 10
    }
    Component { id: mobileCentre; NotificationMessagePage { anchors.fill: parent; mobile: true } }
    Component { id: mobileSettings; NotificationChannelSettingsPage { mobile: true } }
    NoticeCentre { id: looseCentre; channelType: "systemMessage" }
    Component {
        id: looseNotice
        NoticeItem {
            width: 380
            centre: looseCentre
            messageId: "1"; noticeTitle: "T"; timeText: "12/13 3:00"; isNew: false; community: ""; buttons: []
        }
    }

    KorvellaTestCase {
        name: "NotificationScreens"
        when: windowShown

        function find(name) { return findChild(app, name) }
        // The first item of that name that `pred` accepts, depth first.
        function findWhere(item, name, pred) {
            if (!item) return null
            if (item.objectName === name && pred(item)) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findWhere(kids[i], name, pred)
                if (found) return found
            }
            return null
        }
        function typeInto(item, text, inner) {
            const input = findChild(item, inner || "textInput")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function grab(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        // Light and dark, back to light afterwards.
        function shot(item, name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(100)
                grab(item, name + (dark ? "_dark" : "_light"))
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
        }
        function signIn() {
            if (HomeTest.signedIn() && find("homePage") !== null)
                return
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
            mouseClick(find("switchAccountKind"))
            typeInto(find("emailField"), "demo@korvella.local", "input")
            typeInto(find("passwordField"), "demo-password", "input")
            mouseClick(find("submitButton"))
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryVerify(function() { return HomeTest.binds() === 1 }, 10000)
        }
        function openCentre(type) {
            const id = HomeTest.demoId("notice:" + type)
            verify(id !== "")
            // The read positions come from the service's catch-up, as at sign-in: each demo channel is read up
            // to its oldest notice.
            HomeTest.catchUp([id])
            tryVerify(function() { return HomeTest.caughtUp() }, 10000)
            // The conversation pane shows while the rail's conversations are chosen.
            mouseClick(find("railItem_dm"))
            HomeTest.selectDirectMessage(id)
            tryVerify(function() { const p = find("notificationMessagePage"); return p !== null && p.visible }, 10000)
            const page = find("notificationMessagePage")
            tryVerify(function() { return !page.centre.loading }, 10000)
            return page
        }
        function dots(list) {
            const out = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                tryVerify(function() { return list.itemAtIndex(i) !== null }, 10000)
                out.push(findChild(list.itemAtIndex(i), "noticeDot").visible)
            }
            list.positionViewAtBeginning()
            return out
        }

        function test_1_systemMessagesWithDotsButtonsAndSettings() {
            signIn()
            const page = openCentre(8)
            compare(find("noticeCentreTitle").text, "System Message")
            const list = find("noticeList")
            tryCompare(list, "count", 3, 10000)
            wait(100)
            shot(window, "notice_centre_system")
            // Newest first; the oldest is at the read position the page opened with.
            compare(dots(list), [true, true, false])

            // A disabled button does nothing and keeps the dot.
            const newest = list.itemAtIndex(0)
            const expired = findChild(newest, "noticeButton_Expired")
            verify(expired !== null)
            mouseClick(expired)
            verify(findChild(newest, "noticeDot").visible)

            // The security notice folds; expanding clears its dot.
            const security = list.itemAtIndex(1)
            let fold = null
            tryVerify(function() { fold = findChild(security, "noticeFold"); return fold !== null && fold.visible }, 10000)
            compare(fold.text.indexOf("Expand"), 0)
            mouseClick(fold)
            verify(!findChild(security, "noticeDot").visible)

            mouseClick(find("noticeSettingsIcon"))
            tryVerify(function() { return find("noticeSettingsPage") !== null }, 10000)
            const settings = find("noticeSettingsPage")
            tryCompare(find("noticeSettingsTitle"), "text", "System Message Settings", 10000)
            wait(100)
            shot(window, "notice_settings_dialog")
            HomeTest.clearRequests()
            mouseClick(find("noticeSettingsCancel"))
            tryVerify(function() { return find("noticeSettingsPage") === null }, 10000)
            compare(HomeTest.requests().filter(function(r) { return /PATCH \/v1\/users\/settings/.test(r) }).length, 0)

            // Save sends the switch with the account's voip setting.
            mouseClick(find("noticeSettingsIcon"))
            tryVerify(function() { return find("noticeSettingsPage") !== null }, 10000)
            const on = find("noticeSettingsPage").settings.enabled
            mouseClick(findChild(find("noticeSwitch"), "switch"))
            compare(find("noticeSettingsPage").settings.enabled, !on)
            mouseClick(find("noticeSettingsSave"))
            tryVerify(function() { return find("noticeSettingsPage") === null }, 10000)
            tryVerify(function() {
                return HomeTest.requests().some(function(r) { return /PATCH \/v1\/users\/settings.*app_notice.*voip/.test(r) })
            }, 10000)

            // An in-app button opens its location (the row is found afresh: the dialog's route may rebuild the list).
            let friends = null
            tryVerify(function() {
                const row = find("noticeList").itemAtIndex(1)
                friends = row ? findChild(row, "noticeButton_Friends") : null
                return friends !== null && friends.visible && row.centre !== null
            }, 10000)
            mouseClick(friends)
            tryVerify(function() { return HomeTest.location().indexOf("/friend") === 0 }, 10000)
        }

        function test_2_otherChannels() {
            signIn()
            openCentre(9)
            compare(find("noticeCentreTitle").text, "Community Notice")
            tryCompare(find("noticeList"), "count", 2, 10000)
            wait(100)
            shot(window, "notice_centre_community")
            openCentre(10)
            compare(find("noticeCentreTitle").text, "Interaction Notification")
            const list = find("noticeList")
            tryCompare(list, "count", 2, 10000)
            // Interaction notices never fold and have no buttons.
            const fold = findChild(list.itemAtIndex(0), "noticeFold")
            verify(fold === null || !fold.visible)
            verify(!findChild(list.itemAtIndex(0), "noticeButtons").visible)
            wait(100)
            shot(window, "notice_centre_interaction")

            // The first visit read the channel: the next starts from the newest page with no dots.
            openCentre(8)
            const again = find("noticeList")
            tryCompare(again, "count", 3, 10000)
            compare(dots(again), [false, false, false])
        }

        // Before the community notices are first stored: the newest page comes from the service.
        function test_1b_failedFirstLoadOffersReload() {
            signIn()
            const id = HomeTest.demoId("notice:9")
            HomeTest.refuseMessagePages(true)
            mouseClick(find("railItem_dm"))
            HomeTest.selectDirectMessage(id)
            tryVerify(function() { const p = find("notificationMessagePage"); return p !== null && p.visible && p.channelId === id }, 10000)
            const page = find("notificationMessagePage")
            tryVerify(function() { return page.centre.failed }, 10000)
            verify(find("noticeLoadFailed").visible)
            verify(!find("noticeSkeleton").visible)
            HomeTest.refuseMessagePages(false)
            const reload = find("noticeReload")
            tryVerify(function() { return reload.visible && reload.width > 0 }, 10000)
            mouseClick(reload)
            tryVerify(function() { return !page.centre.loading && !page.centre.failed }, 10000)
            tryCompare(find("noticeList"), "count", 2, 10000)
        }

        // The mobile-browser forms: the centre with a back control and the settings beside its title, and the
        // settings page whose switch saves each change at once.
        function test_4_mobileBrowserForms() {
            signIn()
            const id = HomeTest.demoId("notice:8")
            const centre = createTemporaryObject(mobileCentre, phone, { channelId: id, channelType: "systemMessage" })
            tryVerify(function() { return !centre.centre.loading }, 10000)
            verify(findChild(centre, "noticeBack").visible)
            verify(findChild(centre, "noticeSettingsInline").visible)
            verify(!findChild(centre, "noticeSettingsIcon").visible)
            tryCompare(findChild(centre, "noticeList"), "count", 3, 10000)
            wait(100)
            shot(phone, "notice_centre_mobile")
            centre.destroy()

            const settings = createTemporaryObject(mobileSettings, phone, { channelId: id })
            tryVerify(function() { return settings.settings.present }, 10000)
            compare(findChild(settings, "noticeSettingsTitle").text, "System Message Settings")
            verify(!findChild(settings, "noticeSettingsSave").visible)
            wait(100)
            shot(phone, "notice_settings_mobile")
            HomeTest.clearRequests()
            const patches = function() {
                return HomeTest.requests().filter(function(r) { return /PATCH \/v1\/users\/settings/.test(r) }).length
            }
            const toggle = findChild(findChild(settings, "noticeSwitch"), "switch")
            const before = settings.settings.enabled
            mouseClick(toggle)
            tryVerify(function() { return patches() === 1 }, 10000)
            compare(settings.settings.enabled, !before)
            mouseClick(toggle)
            tryVerify(function() { return patches() === 2 }, 10000)
            compare(settings.settings.enabled, before)
        }


        // A reused row takes another notice: it folds by the new body's own height and starts folded.
        function test_3_aReusedRowFoldsByItsNewBody() {
            const tall = "One\n\nTwo\n\nThree\n\nFour\n\nFive"
            const tallStyled = "One<br>Two<br>Three<br>Four<br>Five"
            const item = createTemporaryObject(looseNotice, phone, { body: tall, styledBody: tallStyled })
            const fold = function() { const f = findChild(item, "noticeFold"); return f !== null && f.visible }
            tryVerify(fold, 10000)
            mouseClick(findChild(item, "noticeFold"))
            verify(item.expanded)
            item.body = "Short"
            item.styledBody = "Short"
            tryVerify(function() { return item.measured && !fold() }, 10000)
            item.body = tall
            item.styledBody = tallStyled
            tryVerify(function() { return item.measured && fold() && !item.expanded }, 10000)
        }
    }
}

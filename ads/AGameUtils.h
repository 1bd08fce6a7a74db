#pragma once
// The store, more-apps and feedback links. The addresses and identifiers are deployment settings
// (content/config/deployment.json), read on first use; EMAIL_VERSION is the version the feedback mail
// reports. Every address passes the device's scheme check (https, http, mailto) before it opens.
#include <string>

class AGameUtils {
public:
    static inline std::string EMAIL_SUBJECT;           // the game's display title   (/app/title)
    static inline std::string PACKAGE_NAME;            // store package identifier   (/app/package)
    static inline std::string EMAIL_VERSION = "1.0.1"; // sent with the feedback mail
    static inline std::string EMAIL_ID;                // feedback recipient         (/links/feedbackEmail)
    static inline std::string MORE_APPS_URL;           // the publisher's app list   (/links/moreApps)
    static inline std::string STORE_APP_PAGE;          // store page prefix for a package (/links/storeAppPage)

    /// Opens the store's app-details page for PACKAGE_NAME with "&hl=en".
    static void rateUsLink();
    /// Opens MORE_APPS_URL.
    static void moreAppsLink();
    /// Composes the feedback mail through the platform's mail plugin (the native bridge).
    static void SendFeedbackMail();

    /// The store page a rating opens: STORE_APP_PAGE + package + "&hl=en".
    static std::string rateUsAddress();
    /// Reads the constants from the deployment settings (once; again after `force`).
    static void loadSettings(bool force = false);

private:
    static inline bool loaded_ = false;
};
